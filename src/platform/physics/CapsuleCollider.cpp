/*
 * Answers point, ray and bounds queries for a capsule in its local space, taken as every point
 * within the radius of a segment centred on the origin. Containment and closest point both start
 * from the nearest point on that segment, while the ray test combines a cylinder with two balls.
 * The signs of height and radius make no difference.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

glm::vec3 CapsuleCollider::Axis() const {
    glm::vec3 a(0.0f);
    a[std::clamp(direction, 0, 2)] = 1.0f;
    return a;
}

float CapsuleCollider::HalfSegment() const {
    // The height includes both rounded ends: height 2 and radius 0.5 leave 0.5. A height below
    // twice the radius gives 0, so the shape becomes a ball.
    return std::max(0.0f, 0.5f * std::abs(height) - std::abs(radius));
}

glm::vec3 CapsuleCollider::NearestOnSegment(const glm::vec3& p) const {
    const glm::vec3 a = Axis();
    const float h = HalfSegment();
    return a * std::clamp(glm::dot(p, a), -h, h);
}

bool CapsuleCollider::ContainsLocal(const glm::vec3& p) const {
    const glm::vec3 d = p - NearestOnSegment(p);
    return glm::dot(d, d) < radius * radius;
}

glm::vec3 CapsuleCollider::ClosestPointLocal(const glm::vec3& p) const {
    const glm::vec3 s = NearestOnSegment(p);
    const glm::vec3 d = p - s;
    const float len = glm::length(d);
    const float r = std::abs(radius);
    // Points inside return first, which also keeps len above zero in the division.
    return len <= r ? p : s + d * (r / len);
}

bool CapsuleCollider::IntersectLocal(const glm::vec3& origin, const glm::vec3& dir, float& t,
                                     glm::vec3& normal) const {
    if (ContainsLocal(origin)) return false;
    const glm::vec3 axis = Axis();
    const float h = HalfSegment();
    const float r = std::abs(radius);
    bool found = false;
    float best = 0.0f;
    glm::vec3 bestNormal(0.0f);
    // The side: the infinite cylinder, kept where it lies between the end caps.
    const glm::vec3 dp = dir - axis * glm::dot(dir, axis);
    const glm::vec3 op = origin - axis * glm::dot(origin, axis);
    const float a = glm::dot(dp, dp);
    // Zero when the ray runs parallel to the axis and can meet only the ends.
    if (a > 0.0f) {
        const float b = glm::dot(op, dp);
        const float c = glm::dot(op, op) - r * r;
        const float disc = b * b - a * c;
        if (disc >= 0.0f) {
            const float hit = (-b - std::sqrt(disc)) / a;
            const float along = glm::dot(origin + dir * hit, axis);
            if (hit >= 0.0f && std::abs(along) <= h) {
                found = true;
                best = hit;
                bestNormal = glm::normalize(op + dp * hit);
            }
        }
    }
    // The rounded ends.
    for (const float end : {-h, h}) {
        float hit;
        glm::vec3 n;
        // Whole balls are tested, yet their inner halves add no false hit: a ray reaching one from
        // outside has entered the capsule earlier, and the smaller distance wins.
        if (SphereCollider::RayBall(origin, dir, axis * end, r, hit, n) && (!found || hit < best)) {
            found = true;
            best = hit;
            bestNormal = n;
        }
    }
    if (found) {
        t = best;
        normal = bestNormal;
    }
    return found;
}

Bounds CapsuleCollider::LocalBounds() const {
    const float r = std::abs(radius);
    const glm::vec3 ext = glm::vec3(r) + Axis() * HalfSegment();
    return Bounds{-ext, ext};
}

}  // namespace engine

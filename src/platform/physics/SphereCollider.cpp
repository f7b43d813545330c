/*
 * Answers the shape queries for a ball at the local origin, using the radius without its sign;
 * RayBall() also takes a ball centred elsewhere.
 */
#include "platform/physics/SphereCollider.h"

#include <cmath>

namespace engine {

SphereCollider::SphereCollider(float sphereRadius, const glm::vec3& sphereCenter)
    : radius(sphereRadius) {
    center = sphereCenter;
}

// Solves |oc + t * dir| = r for the smaller root. From (0, 0, -3) along +Z at a unit ball on the
// origin, a = 1, b = -3, cc = 8 and disc = 1, so t = 2. t and normal are written only on a hit.
bool SphereCollider::RayBall(const glm::vec3& origin, const glm::vec3& dir, const glm::vec3& c,
                             float r, float& t, glm::vec3& normal) {
    const glm::vec3 oc = origin - c;
    const float a = glm::dot(dir, dir);
    if (a <= 0.0f || r <= 0.0f) return false;
    const float b = glm::dot(oc, dir);
    const float cc = glm::dot(oc, oc) - r * r;
    if (cc < 0.0f) return false;  // starts inside
    const float disc = b * b - a * cc;
    if (disc < 0.0f) return false;
    const float hit = (-b - std::sqrt(disc)) / a;
    // The ball lies behind the start.
    if (hit < 0.0f) return false;
    t = hit;
    normal = glm::normalize(oc + dir * hit);
    return true;
}

bool SphereCollider::IntersectLocal(const glm::vec3& origin, const glm::vec3& dir, float& t,
                                    glm::vec3& normal) const {
    return RayBall(origin, dir, glm::vec3(0.0f), std::abs(radius), t, normal);
}

bool SphereCollider::ContainsLocal(const glm::vec3& p) const {
    return glm::dot(p, p) < radius * radius;
}

glm::vec3 SphereCollider::ClosestPointLocal(const glm::vec3& p) const {
    const float len = glm::length(p);
    const float r = std::abs(radius);
    // The centre itself takes the first branch, so len is not 0 in the division.
    return len <= r ? p : p * (r / len);
}

Bounds SphereCollider::LocalBounds() const {
    const float r = std::abs(radius);
    return Bounds{glm::vec3(-r), glm::vec3(r)};
}

}  // namespace engine

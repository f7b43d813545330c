#include "platform/physics/Physics.h"

#include "platform/Object.h"
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool Counts(const Collider& c, std::uint32_t mask) {
    return LayerMask::Contains(mask, c.GetObject().Layer()) && c.IsActiveAndEnabled();
}

// The slab test of a ray against a world box, for a quick rejection before the exact test.
bool RayTouchesBox(const glm::vec3& o, const glm::vec3& invDir, float maxT, const Bounds& b) {
    float t0 = 0.0f, t1 = maxT;
    for (int k = 0; k < 3; ++k) {
        float ta = (b.min[k] - o[k]) * invDir[k];
        float tb = (b.max[k] - o[k]) * invDir[k];
        if (std::isnan(ta) || std::isnan(tb)) {
            // Parallel to this axis (0 x inf): inside the slab or not at all.
            if (o[k] < b.min[k] || o[k] > b.max[k]) return false;
            continue;
        }
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}

}  // namespace

template <class Visit>
void Physics::Cast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                   std::uint32_t layerMask, Visit&& visit) {
    const float len = glm::length(direction);
    if (!(maxDistance > 0.0f) || !(len > 0.0f) || !std::isfinite(len)) return;
    const glm::vec3 dir = direction / len;
    const glm::vec3 invDir = 1.0f / dir;
    for (Collider* c : Collider::All()) {
        if (!Counts(*c, layerMask)) continue;
        const Collider::WorldPose& pose = c->Pose();
        // Slightly padded, so that flat colliders keep a box of some thickness.
        Bounds box = pose.bounds;
        box.min -= glm::vec3(1e-4f);
        box.max += glm::vec3(1e-4f);
        if (!RayTouchesBox(origin, invDir, maxDistance, box)) continue;
        const glm::mat4& toLocal = pose.toLocal;
        const glm::vec3 lo = glm::vec3(toLocal * glm::vec4(origin, 1.0f));
        if (c->ContainsLocal(lo)) continue;  // a start inside does not meet the collider
        // The local direction keeps the world length scale, so t stays in world units.
        const glm::vec3 ld = glm::mat3(toLocal) * dir;
        float t;
        glm::vec3 n;
        if (!c->IntersectLocal(lo, ld, t, n) || t > maxDistance) continue;
        RaycastHit hit;
        hit.distance = t;
        hit.point = origin + dir * t;
        const glm::vec3 wn = glm::transpose(glm::mat3(toLocal)) * n;
        const float nl = glm::length(wn);
        hit.normal = nl > 0.0f ? wn / nl : glm::vec3(0.0f, 1.0f, 0.0f);
        hit.collider = c;
        visit(hit);
    }
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit* hit,
                      float maxDistance, std::uint32_t layerMask) {
    bool found = false;
    RaycastHit best;
    Cast(origin, direction, maxDistance, layerMask, [&](const RaycastHit& h) {
        if (!found || h.distance < best.distance) {
            best = h;
            found = true;
        }
    });
    if (found && hit) *hit = best;
    return found;
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance, std::uint32_t layerMask) {
    std::vector<RaycastHit> hits;
    Cast(origin, direction, maxDistance, layerMask,
         [&](const RaycastHit& h) { hits.push_back(h); });
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance < b.distance;
    });
    return hits;
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius,
                                              std::uint32_t layerMask) {
    std::vector<Collider*> out;
    if (radius < 0.0f) return out;
    for (Collider* c : Collider::All()) {
        if (!Counts(*c, layerMask)) continue;
        const Collider::WorldPose& pose = c->Pose();
        const glm::vec3 nearestBox = glm::clamp(center, pose.bounds.min, pose.bounds.max);
        if (glm::distance(nearestBox, center) > radius) continue;
        const glm::vec3 local = glm::vec3(pose.toLocal * glm::vec4(center, 1.0f));
        const glm::vec3 nearest =
            glm::vec3(pose.toWorld * glm::vec4(c->ClosestPointLocal(local), 1.0f));
        if (glm::distance(nearest, center) <= radius) out.push_back(c);
    }
    return out;
}

}  // namespace engine

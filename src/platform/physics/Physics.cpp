/*
 * Runs ray casts and sphere overlaps over the colliders. The ray queries share Cast(), which finds
 * candidates by their boxes, tests the exact shape in collider space and hands each world-space
 * hit to the caller's visitor. Candidates come from the broad phase when it is enabled, after a
 * Sync(), or else from a plain loop over the list. Each hit carries its collider's index, which
 * the queries use to give a fixed order whatever order the candidates arrive in.
 */
#include "platform/physics/Physics.h"

#include "platform/Object.h"
#include "platform/physics/BroadPhase.h"
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool Counts(const Collider& c, std::uint32_t mask) {
    return LayerMask::Contains(mask, c.GetObject().Layer()) && c.IsActiveAndEnabled();
}

}  // namespace

// A visitor gets the hit, the collider's index and maxT, which it may lower to shorten the walk.
// It must still cope with hits beyond maxT, since the plain loop does not read that value.
template <class Visit>
void Physics::Cast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                   std::uint32_t layerMask, Visit&& visit) {
    const float len = glm::length(direction);
    // Written as negated comparisons so that NaN is turned away too; an infinite maxDistance
    // passes.
    if (!(maxDistance > 0.0f) || !(len > 0.0f) || !std::isfinite(len)) return;
    const glm::vec3 dir = direction / len;
    // A zero component of dir becomes an infinity here, which the box test receives as it is.
    const glm::vec3 invDir = 1.0f / dir;
    // The exact test of one collider whose box the ray touches; visit may lower maxT.
    float maxT = maxDistance;
    auto test = [&](Collider* c, int index) {
        if (!Counts(*c, layerMask)) return;
        const glm::mat4& toLocal = c->ToLocal();
        const glm::vec3 lo = glm::vec3(toLocal * glm::vec4(origin, 1.0f));
        if (c->ContainsLocal(lo)) return;  // a start inside does not meet the collider
        // The local direction keeps the world length scale, so t stays in world units.
        const glm::vec3 ld = glm::mat3(toLocal) * dir;
        float t;
        glm::vec3 n;
        // Under an object scale of 2, ld has length 0.5, so a surface 1 local unit away gives t =
        // 2. That is its world distance and compares directly with maxDistance.
        if (!c->IntersectLocal(lo, ld, t, n) || t > maxDistance) return;
        RaycastHit hit;
        hit.distance = t;
        hit.point = origin + dir * t;
        // Normals go to world space by the inverse transpose of the collider's matrix, which keeps
        // them at right angles to the surface under uneven scale. toLocal is already the inverse,
        // so only the transpose is left to do.
        const glm::vec3 wn = glm::transpose(glm::mat3(toLocal)) * n;
        const float nl = glm::length(wn);
        hit.normal = nl > 0.0f ? wn / nl : glm::vec3(0.0f, 1.0f, 0.0f);
        hit.collider = c;
        visit(hit, index, maxT);
    };
    if (BroadPhase::Enabled()) {
        BroadPhase::Sync();
        BroadPhase::Ray(origin, invDir, maxT, layerMask, test);
        return;
    }
    // Every collider in creation order: the reference the tree is checked against.
    const std::vector<Collider*>& all = Collider::All();
    for (std::size_t i = 0; i < all.size(); ++i) {
        Collider* c = all[i];
        if (!Counts(*c, layerMask)) continue;
        // Taken by value so that the padding below does not alter the kept pose. The padding gives
        // a flat collider's box some thickness and absorbs rounding at its faces.
        Bounds box = c->Pose().bounds;
        box.min -= glm::vec3(1e-4f);
        box.max += glm::vec3(1e-4f);
        if (BroadPhase::RayTouches(origin, invDir, maxDistance, box)) test(c, static_cast<int>(i));
    }
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit* hit,
                      float maxDistance, std::uint32_t layerMask) {
    // The nearest hit; of equally near ones the first made.
    bool found = false;
    RaycastHit best;
    int bestIndex = 0;
    Cast(origin, direction, maxDistance, layerMask,
         [&](const RaycastHit& h, int index, float& maxT) {
             // The index settles ties: if index 3 is met at distance 5 and index 1 later at the
             // same distance, index 1 replaces it.
             if (!found || h.distance < best.distance ||
                 (h.distance == best.distance && index < bestIndex)) {
                 best = h;
                 bestIndex = index;
                 found = true;
                 maxT = h.distance;
             }
         });
    // The caller's hit is written only on success, and may be null when just the answer is wanted.
    if (found && hit) *hit = best;
    return found;
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance, std::uint32_t layerMask) {
    std::vector<std::pair<RaycastHit, int>> found;
    Cast(origin, direction, maxDistance, layerMask,
         [&](const RaycastHit& h, int index, float&) { found.emplace_back(h, index); });
    // Nearest first; equally near ones in creation order.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a.first.distance != b.first.distance ? a.first.distance < b.first.distance
                                                    : a.second < b.second;
    });
    std::vector<RaycastHit> hits;
    hits.reserve(found.size());
    for (const auto& f : found) hits.push_back(f.first);
    return hits;
}

bool Physics::RaycastAny(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                         std::uint32_t layerMask,
                         const std::function<bool(const Collider&)>& counts) {
    bool found = false;
    Cast(origin, direction, maxDistance, layerMask, [&](const RaycastHit& h, int, float& maxT) {
        // Once found, later candidates return here, so the callback is not asked again after it
        // has accepted one.
        if (found || (counts && !counts(*h.collider))) return;
        found = true;
        maxT = -1.0f;  // no box lies before the start: the walk ends
    });
    return found;
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius,
                                              std::uint32_t layerMask) {
    std::vector<Collider*> out;
    if (radius < 0.0f) return out;
    std::vector<std::pair<int, Collider*>> found;
    auto test = [&](Collider* c, int index) {
        if (!Counts(*c, layerMask)) return;
        const Collider::WorldPose& pose = c->Pose();
        // Cheap rejection first: if even the nearest point of the world box is out of reach, the
        // shape inside it is too, and no inverse is needed.
        const glm::vec3 nearestBox = glm::clamp(center, pose.bounds.min, pose.bounds.max);
        if (glm::distance(nearestBox, center) > radius) return;
        const glm::vec3 local = glm::vec3(c->ToLocal() * glm::vec4(center, 1.0f));
        // The nearest point is found in collider space and carried back, so that the radius is
        // compared in world units. A centre inside the shape comes back as itself, at a distance
        // of about 0.
        const glm::vec3 nearest =
            glm::vec3(pose.toWorld * glm::vec4(c->ClosestPointLocal(local), 1.0f));
        if (glm::distance(nearest, center) <= radius) found.emplace_back(index, c);
    };
    if (BroadPhase::Enabled()) {
        BroadPhase::Sync();
        BroadPhase::Sphere(center, radius, test);
    } else {
        const std::vector<Collider*>& all = Collider::All();
        for (std::size_t i = 0; i < all.size(); ++i) test(all[i], static_cast<int>(i));
    }
    // In creation order.
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    out.reserve(found.size());
    for (const auto& f : found) out.push_back(f.second);
    return out;
}

}  // namespace engine

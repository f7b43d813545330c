#pragma once

#include "platform/physics/Ray.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/LayerMask.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

namespace engine {

class Collider;

// Ray casts and overlap tests against the colliders of the world, read as they are at the
// moment of the call (a collider made or moved earlier in the frame is met; a change of a
// collider's centre or shape alone counts from the next frame). A bounding-volume tree over the
// colliders' world boxes (BroadPhase) keeps a query from testing every collider. The rules:
// - a collider counts when it is enabled, its object is active in hierarchy and its object's
//   layer is in the mask;
// - a collider that encloses the ray's start point is not met;
// - a ray whose length is 0 or less, or whose direction is zero, meets nothing;
// - the direction need not be of unit length; distances are in world units.
class Physics {
public:
    static constexpr int kIgnoreRaycastLayer = 2;
    // Every layer but the ignore-ray-cast layer.
    static constexpr std::uint32_t kDefaultRaycastLayers = ~LayerMask::Of(kIgnoreRaycastLayer);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The nearest hit within maxDistance, or false (hit left alone).
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit* hit,
                        float maxDistance = kInfinity,
                        std::uint32_t layerMask = kDefaultRaycastLayers);
    static bool Raycast(const Ray& ray, RaycastHit* hit, float maxDistance = kInfinity,
                        std::uint32_t layerMask = kDefaultRaycastLayers) {
        return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask);
    }
    // Every collider met within maxDistance, nearest first, each once.
    static std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                              float maxDistance = kInfinity,
                                              std::uint32_t layerMask = kDefaultRaycastLayers);
    // Every collider that touches or lies in the ball, in creation order.
    // Whether the ray meets any collider that `counts` accepts (every one when it is empty):
    // what RaycastAll would say is not empty, found with the walk stopped at the first.
    static bool RaycastAny(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           std::uint32_t layerMask,
                           const std::function<bool(const Collider&)>& counts = {});
    static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                                std::uint32_t layerMask = kDefaultRaycastLayers);

private:
    template <class Visit>
    static void Cast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                     std::uint32_t layerMask, Visit&& visit);
};

}  // namespace engine

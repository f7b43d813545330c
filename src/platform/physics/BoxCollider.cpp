/*
 * Answers ray, containment, closest-point and bounds queries for a box centred on the local
 * origin; center takes no part in them. Each works from half the absolute size, so a negative size
 * gives the same box as a positive one.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/physics/ConvexSlabs.h"

#include <cmath>

namespace engine {

BoxCollider::BoxCollider(const glm::vec3& boxSize, const glm::vec3& boxCenter) : size(boxSize) {
    center = boxCenter;
}

bool BoxCollider::IntersectLocal(const glm::vec3& origin, const glm::vec3& dir, float& t,
                                 glm::vec3& normal) const {
    const glm::vec3 half = glm::abs(size) * 0.5f;
    ConvexSlabs slabs;
    slabs.Add({1, 0, 0}, half.x);
    slabs.Add({0, 1, 0}, half.y);
    slabs.Add({0, 0, 1}, half.z);
    return slabs.Intersect(origin, dir, t, normal);
}

bool BoxCollider::ContainsLocal(const glm::vec3& p) const {
    const glm::vec3 half = glm::abs(size) * 0.5f;
    // Strict comparisons leave the surface outside, so a box with a zero size on one axis contains
    // no point.
    return std::abs(p.x) < half.x && std::abs(p.y) < half.y && std::abs(p.z) < half.z;
}

glm::vec3 BoxCollider::ClosestPointLocal(const glm::vec3& p) const {
    const glm::vec3 half = glm::abs(size) * 0.5f;
    return glm::clamp(p, -half, half);
}

Bounds BoxCollider::LocalBounds() const {
    const glm::vec3 half = glm::abs(size) * 0.5f;
    return Bounds{-half, half};
}

}  // namespace engine

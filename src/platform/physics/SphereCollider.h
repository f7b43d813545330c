#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// A ball of `radius` around its centre (an ellipsoid under a non-uniform object scale).
class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    explicit SphereCollider(float sphereRadius, const glm::vec3& sphereCenter = glm::vec3(0.0f));

    float radius = 0.5f;

    bool IntersectLocal(const glm::vec3& origin, const glm::vec3& dir, float& t,
                        glm::vec3& normal) const override;
    bool ContainsLocal(const glm::vec3& point) const override;
    glm::vec3 ClosestPointLocal(const glm::vec3& point) const override;
    Bounds LocalBounds() const override;

    // Shared with the capsule: the ray against a ball at `c`.
    static bool RayBall(const glm::vec3& origin, const glm::vec3& dir, const glm::vec3& c, float r,
                        float& t, glm::vec3& normal);

protected:
    std::array<float, 4> ShapeKey() const override { return {radius, 0.0f, 0.0f, 0.0f}; }
};

}  // namespace engine

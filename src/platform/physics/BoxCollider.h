#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// A box of `size` around its centre. A size of 0 along an axis makes a flat rectangle that
// rays still meet from either side.
class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(const glm::vec3& boxSize, const glm::vec3& boxCenter = glm::vec3(0.0f));

    glm::vec3 size{1.0f};

    bool IntersectLocal(const glm::vec3& origin, const glm::vec3& dir, float& t,
                        glm::vec3& normal) const override;
    bool ContainsLocal(const glm::vec3& point) const override;
    glm::vec3 ClosestPointLocal(const glm::vec3& point) const override;
    Bounds LocalBounds() const override;

protected:
    std::array<float, 4> ShapeKey() const override { return {size.x, size.y, size.z, 0.0f}; }
};

}  // namespace engine

#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// A hexagonal prism: a regular hexagon of corner radius `radius`, `height` thick along the
// local axis `axis` (0 X, 1 Y, 2 Z). Its corners lie at 0, 60, ... 300 degrees from the first
// of the other two axes toward the second (for axis Y: from X toward Z; for Z: from X toward
// Y), so with axis Y two corners point along X.
class HexCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 0.1f;
    int axis = 1;

    bool IntersectLocal(const glm::vec3& origin, const glm::vec3& dir, float& t,
                        glm::vec3& normal) const override;
    bool ContainsLocal(const glm::vec3& point) const override;
    glm::vec3 ClosestPointLocal(const glm::vec3& point) const override;
    Bounds LocalBounds() const override;

protected:
    std::array<float, 4> ShapeKey() const override {
        return {radius, height, static_cast<float>(axis), 0.0f};
    }

private:
    // The hexagon's plane: u toward the first corner, v at 90 degrees, w the axis.
    void Basis(glm::vec3& u, glm::vec3& v, glm::vec3& w) const;
};

}  // namespace engine

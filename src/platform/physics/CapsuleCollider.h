#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// A capsule: a cylinder of `radius` with rounded ends, `height` long in all (ends included),
// along the local axis `direction` (0 X, 1 Y, 2 Z).
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    bool IntersectLocal(const glm::vec3& origin, const glm::vec3& dir, float& t,
                        glm::vec3& normal) const override;
    bool ContainsLocal(const glm::vec3& point) const override;
    glm::vec3 ClosestPointLocal(const glm::vec3& point) const override;
    Bounds LocalBounds() const override;

protected:
    std::array<float, 4> ShapeKey() const override {
        return {radius, height, static_cast<float>(direction), 0.0f};
    }

private:
    glm::vec3 Axis() const;
    float HalfSegment() const;
    glm::vec3 NearestOnSegment(const glm::vec3& p) const;
};

}  // namespace engine

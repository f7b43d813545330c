#pragma once

#include <glm/glm.hpp>

namespace engine {

class Collider;
class Transform;

// Where a ray met a collider. The collider pointer is valid for as long as the collider lives;
// keep a Ref to it to hold on longer.
struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
    Transform* GetTransform() const;
};

}  // namespace engine

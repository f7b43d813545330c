/*
 * Sets the rotation in world space, so the parent's turn is cancelled out.
 */
#include "presentation/VEC_AimShot.h"

#include "platform/Object.h"

#include <glm/gtc/quaternion.hpp>

namespace Korvane {

void VEC_AimShot::OnUpdate() {
    GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace Korvane

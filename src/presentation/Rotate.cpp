/*
 * Turns its object a little each frame, in proportion to the frame's game time.
 */
#include "presentation/Rotate.h"

#include "platform/Object.h"
#include "platform/Time.h"

#include <glm/gtc/quaternion.hpp>

namespace Korvane {

glm::vec3 Rotate::AxisOf(_Axis a) {
    switch (a) {
        case _Axis::X:
            return {1.0f, 0.0f, 0.0f};
        case _Axis::Y:
            // Pointing down makes a positive speed turn the opposite way from one about the upward
            // axis.
            return {0.0f, -1.0f, 0.0f};
        case _Axis::Z:
            return {0.0f, 0.0f, 1.0f};
    }
    return {0.0f, -1.0f, 0.0f};
}

void Rotate::OnUpdate() {
    const float angle = glm::radians(speed * engine::Time::DeltaTime());
    if (angle == 0.0f) return;
    const glm::quat turn = glm::angleAxis(angle, AxisOf(axis));
    engine::Transform& t = GetTransform();
    // The order of the product picks the space: the turn on the left acts about the world's axis,
    // on the right about the object's own. Normalizing stops rounding errors from building up.
    if (space == Space::World)
        t.SetRotation(glm::normalize(turn * t.Rotation()));
    else
        t.SetLocalRotation(glm::normalize(t.LocalRotation() * turn));
}

}  // namespace Korvane

#pragma once

#include "platform/Component.h"
#include "platform/Routine.h"

#include <glm/gtc/quaternion.hpp>

namespace Korvane {

// The idle sweep of a turret: after 1 to 5 s, and then every 3 to 5 s, it picks an angle
// between `min` and `max` degrees about its axis and a speed of 3 or 4, and eases toward it.
class RandomRotate_Turret : public engine::Component {
public:
    enum class _Axis { X = 0, Y = 1, Z = 2 };

    void OnStart() override;
    void OnUpdate() override;

    _Axis rotateAxis = _Axis::Y;
    float min = -30.0f;
    float max = 30.0f;
    glm::quat targetRot{1.0f, 0.0f, 0.0f, 0.0f};
    float rotateSpeed = 0.0f;

private:
    engine::Routine SweepRoutine();
};

}  // namespace Korvane

/*
 * Splits the sweep in two: an endless routine picks a target rotation and a speed at random
 * intervals, and each update eases the local rotation toward that target.
 */
#include "presentation/RandomRotate_Turret.h"

#include "presentation/CosmeticRandom.h"

#include "platform/Object.h"
#include "platform/Time.h"

#include <algorithm>

namespace Korvane {

void RandomRotate_Turret::OnStart() {
    StartRoutine(SweepRoutine());
}

engine::Routine RandomRotate_Turret::SweepRoutine() {
    co_await engine::WaitSeconds{CosmeticRandom::Range(1.0f, 5.0f)};
    while (true) {
        rotateSpeed = static_cast<float>(CosmeticRandom::Range(3, 5));
        const float angle = glm::radians(CosmeticRandom::Range(min, max));
        const glm::vec3 axis = rotateAxis == _Axis::X   ? glm::vec3(1, 0, 0)
                               : rotateAxis == _Axis::Y ? glm::vec3(0, 1, 0)
                                                        : glm::vec3(0, 0, 1);
        targetRot = glm::angleAxis(angle, axis);
        co_await engine::WaitSeconds{CosmeticRandom::Range(3.0f, 5.0f)};
    }
}

void RandomRotate_Turret::OnUpdate() {
    // The share of the remaining turn covered this frame: 0.02 s at speed 4 gives 0.08. The cap at
    // 1 stops a long frame from overshooting, and the speed of 0 before the first pick leaves the
    // rotation untouched.
    const float f = std::min(1.0f, engine::Time::DeltaTime() * rotateSpeed);
    if (f <= 0.0f) return;
    engine::Transform& t = GetTransform();
    t.SetLocalRotation(glm::normalize(glm::slerp(t.LocalRotation(), targetRot, f)));
}

}  // namespace Korvane

/*
 * A routine picks the target yaw and turning speed at random intervals, and OnUpdate eases the
 * torso toward them each frame. The two share only targetRot and rotateSpeed.
 */
#include "presentation/TorsoRandomRotate.h"

#include "presentation/CosmeticRandom.h"
#include "tactics/units/Unit.h"

#include "platform/Object.h"
#include "platform/Time.h"

#include <algorithm>

namespace Korvane {

namespace {
glm::quat Yaw(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}
}  // namespace

void TorsoRandomRotate::OnEnable() {
    // A second switch-on must not leave two sways running.
    StopAllRoutines();
    StartRoutine(RotateRoutine());
}

void TorsoRandomRotate::OnDisable() {
    StopAllRoutines();
}

bool TorsoRandomRotate::Acting() const {
    // With no unit set, the torso counts as idle and sways freely.
    const Unit* u = unit.Get();
    return u && u->IsInAction();
}

engine::Routine TorsoRandomRotate::RotateRoutine() {
    co_await engine::NextFrame{};
    GetTransform().SetLocalRotation(Yaw(CosmeticRandom::Range(min, max)));
    co_await engine::WaitSeconds{CosmeticRandom::Range(1.0f, 4.0f)};
    while (true) {
        if (Acting()) {
            co_await engine::WaitSeconds{CosmeticRandom::Range(1.0f, 3.0f)};
            continue;
        }
        rotateSpeed = static_cast<float>(CosmeticRandom::Range(3, 5));
        targetRot = Yaw(CosmeticRandom::Range(min, max));
        co_await engine::WaitSeconds{CosmeticRandom::Range(1.5f, 3.5f)};
    }
}

void TorsoRandomRotate::OnUpdate() {
    if (Acting()) {
        // Only the target is reset here, so once the action ends the torso eases back to zero yaw
        // until the routine picks again.
        targetRot = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        return;
    }
    engine::Transform& t = GetTransform();
    // The share of the remaining turn made this frame: 0.02 s at speed 4 gives 0.08. The cap at 1
    // prevents overshoot on a long frame.
    const float f = std::min(1.0f, engine::Time::DeltaTime() * rotateSpeed);
    if (f <= 0.0f) return;
    t.SetLocalRotation(glm::normalize(glm::slerp(t.LocalRotation(), targetRot, f)));
}

}  // namespace Korvane

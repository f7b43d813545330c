/*
 * Eases the local rotation of each booster every frame towards a target chosen from the unit's
 * move state. OnStart finds the unit and turns offsetX into offset, the rest rotation on which the
 * targets build. With testing set, testingMoveState replaces the unit's own state, though a unit
 * is still needed.
 */
#include "tactics/units/UnitBoosterAnimation.h"

#include "platform/Time.h"

#include <glm/glm.hpp>

#include <algorithm>

namespace Korvane {

namespace {
glm::quat AboutX(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0));
}
}  // namespace

void UnitBoosterAnimation::OnStart() {
    if (!unit) unit = GetComponent<Unit>();
    offset = AboutX(offsetX);
}

// With angle 30 this booster tilts by -30 degrees when moving or turning right, and by 30 * 0.35 =
// 10.5 when turning left; TargetLeft swaps the two turns.
glm::quat UnitBoosterAnimation::TargetRight(Unit::_UnitMoveState state) const {
    switch (state) {
        case Unit::Moving:
        case Unit::RotatingRight:
            return AboutX(-angle) * offset;
        case Unit::RotatingLeft:
            return AboutX(angle * 0.35f) * offset;
        case Unit::Idle:
            break;
    }
    return offset;
}

glm::quat UnitBoosterAnimation::TargetLeft(Unit::_UnitMoveState state) const {
    switch (state) {
        case Unit::Moving:
        case Unit::RotatingLeft:
            return AboutX(-angle) * offset;
        case Unit::RotatingRight:
            return AboutX(angle * 0.35f) * offset;
        case Unit::Idle:
            break;
    }
    return offset;
}

void UnitBoosterAnimation::OnUpdate() {
    const Unit* u = unit.Get();
    if (!u) return;
    const Unit::_UnitMoveState state = testing ? testingMoveState : u->moveState;
    // At speed 2.5 a frame of 0.02 s covers 0.05 of the remaining turn; the clamp keeps a long
    // frame from overshooting the target.
    const float t = std::clamp(engine::Time::DeltaTime() * speed, 0.0f, 1.0f);
    if (engine::Transform* r = boosterR.Get())
        r->SetLocalRotation(glm::normalize(glm::slerp(r->LocalRotation(), TargetRight(state), t)));
    if (engine::Transform* l = boosterL.Get())
        l->SetLocalRotation(glm::normalize(glm::slerp(l->LocalRotation(), TargetLeft(state), t)));
}

}  // namespace Korvane

#pragma once

#include "tactics/units/Unit.h"

#include "platform/Component.h"
#include "platform/Ref.h"

#include <glm/gtc/quaternion.hpp>

namespace Korvane {

// Tilts a mech's two thrusters with its movement: both lean back while it moves, and the
// outer one swings forward while it turns on the spot.
class UnitBoosterAnimation : public engine::Component {
public:
    void OnStart() override;
    void OnUpdate() override;

    // The rest pose of a thruster after a move state (E(a) a turn of a degrees about X).
    glm::quat TargetRight(Unit::_UnitMoveState state) const;
    glm::quat TargetLeft(Unit::_UnitMoveState state) const;

    engine::Ref<Unit> unit;  // found on the same object when not set
    engine::Ref<engine::Transform> boosterR, boosterL;
    float angle = 30.0f;  // degrees
    float speed = 2.5f;   // easing per second
    float offsetX = 0.0f;
    glm::quat offset{1.0f, 0.0f, 0.0f, 0.0f};
    bool testing = false;
    Unit::_UnitMoveState testingMoveState = Unit::Idle;
    bool twisting = false;
    float lastTwistTime = 2.0f;
};

}  // namespace Korvane

#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace Korvane {

class Unit;

// The optional animation driver of a unit. Its clips come with the unit visuals; until then
// its calls play nothing.
class UnitAnimation : public engine::Component {
public:
    void Move() {}
    void StopMove() {}
    void Attack() {}
    void AttackMelee() {}
    // An attack was applied to the unit.
    void Hit() {}

    engine::Ref<Unit> unit;
    float attackDelay = 0.0f;  // seconds between the attack animation and the shots
    float attackDelayMelee = 0.0f;
};

}  // namespace Korvane

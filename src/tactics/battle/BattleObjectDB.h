#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Ref.h"

#include <cstdint>

namespace Korvane {

// The registry of the battle's effect templates: the shoot object of each weapon family, the
// shield-recharge effect, the destruction explosions for space and ground, and the retreat
// effect. One registry object is filled in the game scene; without it every lookup answers an
// empty template.
class BattleObjectDB : public engine::Component {
public:
    static engine::Ref<BattleObjectDB> instance;

    // The shoot object of a weapon type: every tier of a family shares its family's object;
    // a number outside the 27 types gets the placeholder.
    static engine::Blueprint GetShootObject(std::int32_t type);
    static engine::Blueprint GetPlaceHolderSO();
    static engine::Blueprint GetShieldRecharge();
    // The space or the ground explosion (as the star map tells), small for a drone.
    static engine::Blueprint GetUnitDestroyedExplosion(bool isDrone);
    static engine::Blueprint GetUnitRetreatEffect();

    void OnCreate() override;

    engine::Blueprint soPlaceHolder;
    engine::Blueprint soAutoCannon;
    engine::Blueprint soGaussCannon;
    engine::Blueprint soScatterCannon;
    engine::Blueprint soLaser;
    engine::Blueprint soPulseLaser;
    engine::Blueprint soEMBlaster;
    engine::Blueprint soMissile;
    engine::Blueprint soParticleCannon;
    engine::Blueprint soPlasmaCannon;
    engine::Blueprint shieldRecharge;
    engine::Blueprint unitDestroyedExplosion;
    engine::Blueprint droneDestroyedExplosion;
    engine::Blueprint unitDestroyedExplosionGravity;
    engine::Blueprint droneDestroyedExplosionGravity;
    engine::Blueprint unitRetreatEffect;
};

}  // namespace Korvane

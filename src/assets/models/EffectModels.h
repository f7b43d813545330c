#pragma once

#include "platform/Object.h"

namespace Korvane {

// Models of effects the battle shows around units.
// - "ShieldBubble": a sphere of radius 0.85 with its own Shield material ("_Color",
//   "_AllPower", "_InnerColorPower") and a SphereCollider of the same size, both on the root.
// - "Sparks": a burst of additive sparks (a particle system on the root that plays once).
// - "Smoke": a slow column of see-through smoke that keeps rising while it plays.
//
// The battle's effect templates (BattleObjectDB). The explosions and the shield recharge
// remove themselves by a timed destroy once they have played; the retreat effect is pooled,
// and its pool puts it away.
// - "Explosion", "Explosion_Drone": a flash, sparks and a smoke puff that drift in space
//   (5 s); "Explosion_Gravity", "Explosion_Drone_Gravity": the ground versions, whose sparks
//   and debris fall.
// - "Retreat": a bright column of light and rising sparks where a unit jumps out.
// - "ShieldRecharge": a shield shell that flares once around a unit (1.5 s).
class EffectModels {
public:
    static constexpr float kExplosionLifetime = 5.0f;
    static constexpr float kShieldRechargeLifetime = 1.5f;

    static const engine::Blueprint& ShieldBubble();
    static const engine::Blueprint& Sparks();
    static const engine::Blueprint& Smoke();
    static const engine::Blueprint& Explosion(bool drone, bool gravity);
    static const engine::Blueprint& Retreat();
    static const engine::Blueprint& ShieldRecharge();
};

}  // namespace Korvane

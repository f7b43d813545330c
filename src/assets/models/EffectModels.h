#pragma once

#include "platform/Object.h"

#include <glm/vec3.hpp>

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
//
// The models' cosmetic effects:
// - AttachDamageEffect: the smoke column ("DamageSmoke") and the front and back spark emitters
//   ("DamageSparkF", "DamageSparkB") of a mech's torso, driven by a MechDamageEffect on the
//   model's root from its unit's hull.
// - "ScatterSpark": one spark of a hit's spark ring (pooled by SOHitScatterEffect).
// - "DefensiveStance": a pulsing shell around a unit with rising motes and a glow
//   (DefensiveStance, ended through its VisualEffectStopper).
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
    static void AttachDamageEffect(engine::Object& model, engine::Object& torso,
                                   const glm::vec3& torsoSize);
    static const engine::Blueprint& ScatterSpark();
    static const engine::Blueprint& DefensiveStance();
};

}  // namespace Korvane

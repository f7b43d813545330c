#pragma once

#include "platform/Object.h"

#include <glm/vec4.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Korvane {

class AbilityEffectDB;
class BattleObjectDB;
class EffectDB;
class MechDB;
enum class _ShootObjectType : std::int32_t;

// The shots and the effects around them, built from glowing meshes, lines, trails and
// particles.
//
// Every effect template ends itself: what is made anew (launch flashes, shield ripples and
// collapses, the abilities' one-shot effects) destroys itself after its lifetime; impact
// effects come from the object pool, which puts them away after the shot's hitEffectDuration;
// the visuals a unit carries while an effect holds (stun, tag, bulwark, draw fire, overdrive,
// suppression field) are removed by their unit and with it.
class ShotModels {
public:
    // One row of the weapon families' table, in the order of the weapon types (type mod 9).
    struct Family {
        std::string name;
        _ShootObjectType type;
        float speed;
        glm::vec4 color;
    };
    static const std::vector<Family>& WeaponFamilies();

    // The shot template of a family, and the placeholder for an unknown weapon.
    static const engine::Blueprint& WeaponShot(int family);
    static const engine::Blueprint& PlaceHolderShot();

    // The pooled impact of a shot and the launch flash of a projectile, in a colour.
    static engine::Blueprint Impact(const std::string& name, const glm::vec4& color, float size);
    static engine::Blueprint MuzzleFlash(const std::string& name, const glm::vec4& color);

    // The shield bubble a unit carries (ripple and collapse set), and the two effects.
    static const engine::Blueprint& UnitShield();
    static const engine::Blueprint& ShieldRipple();
    static const engine::Blueprint& ShieldCollapse();

    static constexpr float kFlashLifetime = 0.3f;
    static constexpr float kRippleLifetime = 0.45f;
    static constexpr float kCollapseLifetime = 1.2f;
    static constexpr float kAbilityEffectLifetime = 2.0f;

    // Fills the battle's shot slots, the shield slot and both visual registries.
    static void Fill(BattleObjectDB& objects, MechDB& mechs, EffectDB& effects,
                     AbilityEffectDB& abilities);
};

}  // namespace Korvane

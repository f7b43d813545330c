#pragma once

#include "platform/Object.h"

namespace Korvane {

// The weapon models of the nine weapon families (beam laser, pulse laser, energy blaster,
// auto-cannon, gauss cannon, scatter cannon, stinger missile, particle cannon, ion blaster),
// one per weapon type (type = family + 9 x (tier - 1)); higher tiers add detail. A model
// points along +Z from its origin, which sits on a mount. Its root carries the one renderer
// (Painted: "_Color1", "_Color2"), and its direct children are nothing but its muzzles,
// "ShootPoint1", "ShootPoint2" ..., in firing order. The missile and particle families are
// made to sit on the arm mounts; the others on the shoulder mounts.
class WeaponModels {
public:
    static constexpr int kFamilies = 9;
    static constexpr int kTypes = 27;

    // The model of a weapon type, named "Weapon_" + type; empty outside 0 to 26.
    static engine::Blueprint Blueprint(int weaponType);
    // How many muzzles the family's model has.
    static int MuzzleCount(int weaponType);
};

}  // namespace Korvane

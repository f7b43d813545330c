#pragma once

#include <cstdint>

namespace Korvane {

// The 27 weapon types: nine families in three tiers, type = family + 9 x (tier - 1). The number
// is also the weapon template's position in the roster.
enum _UnitWeaponType : std::int32_t {
    Laser1 = 0,
    PulseLaser1 = 1,
    EMBlaster1 = 2,
    AutoCannon1 = 3,
    GaussCannon1 = 4,
    ScatterCannon1 = 5,
    Missile1 = 6,
    ParticleCannon1 = 7,
    PlasmaCannon1 = 8,
    Laser2 = 9,
    PulseLaser2 = 10,
    EMBlaster2 = 11,
    AutoCannon2 = 12,
    GaussCannon2 = 13,
    ScatterCannon2 = 14,
    Missile2 = 15,
    ParticleCannon2 = 16,
    PlasmaCannon2 = 17,
    Laser3 = 18,
    PulseLaser3 = 19,
    EMBlaster3 = 20,
    AutoCannon3 = 21,
    GaussCannon3 = 22,
    ScatterCannon3 = 23,
    Missile3 = 24,
    ParticleCannon3 = 25,
    PlasmaCannon3 = 26,
};

}  // namespace Korvane

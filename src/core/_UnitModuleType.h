#pragma once

#include <cstdint>

namespace Korvane {

// The 48 module types; the number is also the module template's position in the roster.
enum _UnitModuleType : std::int32_t {
    Attack1 = 0,
    Attack2 = 1,
    Attack3 = 2,
    Defend1 = 3,
    Defend2 = 4,
    Defend3 = 5,
    Hull1 = 6,
    Hull2 = 7,
    Hull3 = 8,
    Damage1 = 9,
    Damage2 = 10,
    Damage3 = 11,
    Shield1 = 12,
    Shield2 = 13,
    Shield3 = 14,
    Critical1 = 15,
    Critical2 = 16,
    Critical3 = 17,
    AimCorrection1 = 18,
    AimCorrection2 = 19,
    AmmoRack1 = 20,
    AmmoRack2 = 21,
    ReactiveDefense1 = 22,
    ReactiveDefense2 = 23,
    ReactiveDefense3 = 24,
    EmergencyRepair1 = 25,
    EmergencyRepair2 = 26,
    EmergencyRepair3 = 27,
    PowerSurge1 = 28,
    PowerSurge2 = 29,
    SpeedBoost1 = 30,
    SpeedBoost2 = 31,
    IonizedRound1 = 32,
    IonizedRound2 = 33,
    ArpRound1 = 34,
    ArpRound2 = 35,
    EmpRound1 = 36,
    EmpRound2 = 37,
    HighVRound = 38,
    DamageControl1 = 39,
    DamageControl2 = 40,
    Compensator1 = 41,
    Compensator2 = 42,
    AutoTrigger1 = 43,
    AutoTrigger2 = 44,
    AutoLoader1 = 45,
    AutoLoader2 = 46,
    AutoLoader3 = 47,
};

}  // namespace Korvane

/*
 * Numbers the module types and gives each number its name. The enum is unscoped, so a type
 * converts to a plain integer by itself and can go straight into UnitModuleTypeName. That function
 * indexes the name table with the number, so enum and table must be changed together and in the
 * same order.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace Korvane {

// The 48 module types; the number is also the module template's position in the roster.
enum _UnitModuleType : std::int32_t {
    // Up to 17 each family has three tiers, so type / 3 is the family and type % 3 + 1 the tier:
    // Defend2 = 4 gives family 1, tier 2.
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
    // The even steps of three end here. ReactiveDefense1 = 22 would come out as tier 2 by the sum
    // above, so later tiers cannot be calculated that way.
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
    // A single type without tiers, which shifts the pairs after it to odd starting numbers.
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

// The member names of the module types, in type order.
inline constexpr std::array<const char*, 48> kUnitModuleTypeNames = {
    "Attack1",
    "Attack2",
    "Attack3",
    "Defend1",
    "Defend2",
    "Defend3",
    "Hull1",
    "Hull2",
    "Hull3",
    "Damage1",
    "Damage2",
    "Damage3",
    "Shield1",
    "Shield2",
    "Shield3",
    "Critical1",
    "Critical2",
    "Critical3",
    "AimCorrection1",
    "AimCorrection2",
    "AmmoRack1",
    "AmmoRack2",
    "ReactiveDefense1",
    "ReactiveDefense2",
    "ReactiveDefense3",
    "EmergencyRepair1",
    "EmergencyRepair2",
    "EmergencyRepair3",
    "PowerSurge1",
    "PowerSurge2",
    "SpeedBoost1",
    "SpeedBoost2",
    "IonizedRound1",
    "IonizedRound2",
    "ArpRound1",
    "ArpRound2",
    "EmpRound1",
    "EmpRound2",
    "HighVRound",
    "DamageControl1",
    "DamageControl2",
    "Compensator1",
    "Compensator2",
    "AutoTrigger1",
    "AutoTrigger2",
    "AutoLoader1",
    "AutoLoader2",
    "AutoLoader3",
};

// A module type's member name ("Attack1"), or its number outside the list.
inline std::string UnitModuleTypeName(std::int32_t type) {
    // Takes any integer: 0 gives Attack1, while 48 and -1 come back as the texts 48 and -1.
    if (type < 0 || type >= static_cast<std::int32_t>(kUnitModuleTypeNames.size()))
        return std::to_string(type);
    return kUnitModuleTypeNames[static_cast<std::size_t>(type)];
}

}  // namespace Korvane

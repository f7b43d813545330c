/*
 * Numbers the battle abilities and turns a number back into text. The enumerators run from 0 to 39
 * without gaps, and AbilityTypeName uses the number directly as an index into kAbilityTypeNames,
 * so a new ability needs its name at the same position and a larger array size. A size raised
 * without a name would leave a null pointer at the end, from which no string may be built.
 */
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace Korvane {

// Every battle ability; the numbers key the ability icons, the mechs' ability lists and saves.
enum _AbilityType : std::int32_t {
    Reload = 0,
    Overwatch = 1,
    ForceEngage = 2,
    AuxShield = 3,
    Bulwark = 4,
    Shockwave = 5,
    TargetTag = 6,
    ChargeShot = 7,
    DamageBoost = 8,
    DrawFire = 9,
    HackDefend = 10,
    HackWeapon = 11,
    HackProtocol = 12,
    AidProtocol = 13,
    SuppressionField = 14,
    SystemReboot = 15,
    ShieldUp = 16,
    RechargeShield = 17,
    StasisField = 18,
    Overdrive = 19,
    LongShot = 20,
    CripplingShot = 21,
    CryogenBomb = 22,
    IonBomb = 23,
    IonizedShot = 24,
    StickyBot = 25,
    OverloadShield = 26,
    EMRound = 27,
    RapidFire = 28,
    AimShot = 29,
    ScatterShot = 30,
    IncendiaryRound = 31,
    ClusterBomb = 32,
    SystemShock = 33,
    ChainShot = 34,
    FocusFire = 35,
    DroneRepair = 36,
    SelfDestruct = 37,
    SpawnDrone = 38,
    SignalLink = 39,
};

// The enumerators' own names, by number, for the log.
inline constexpr std::array<const char*, 40> kAbilityTypeNames = {
    "Reload",       "Overwatch",       "ForceEngage",    "AuxShield",   "Bulwark",
    "Shockwave",    "TargetTag",       "ChargeShot",     "DamageBoost", "DrawFire",
    "HackDefend",   "HackWeapon",      "HackProtocol",   "AidProtocol", "SuppressionField",
    "SystemReboot", "ShieldUp",        "RechargeShield", "StasisField", "Overdrive",
    "LongShot",     "CripplingShot",   "CryogenBomb",    "IonBomb",     "IonizedShot",
    "StickyBot",    "OverloadShield",  "EMRound",        "RapidFire",   "AimShot",
    "ScatterShot",  "IncendiaryRound", "ClusterBomb",    "SystemShock", "ChainShot",
    "FocusFire",    "DroneRepair",     "SelfDestruct",   "SpawnDrone",  "SignalLink",
};

// The enumerator's name of a type; the number for any other value.
inline std::string AbilityTypeName(std::int32_t type) {
    // Tested while the value is still signed, since -1 cast to size_t would become a huge index.
    // Thus 39 gives "SignalLink", while 40 gives "40" and -1 gives "-1".
    if (type < 0 || type >= static_cast<std::int32_t>(kAbilityTypeNames.size()))
        return std::to_string(type);
    return kAbilityTypeNames[static_cast<std::size_t>(type)];
}

}  // namespace Korvane

#pragma once

#include <cstdint>

namespace Korvane {

// The 39 crew perk types. The numbers are stored in saves.
enum class _CPerkType : std::int32_t {
    Tactician = 0,
    Defensive,
    Offensive,
    CounterAttack,
    Retaliation,
    MechHunter,
    DroneHunter,
    ShieldBreaker,
    Greedy,
    BargainHunter,
    Trainer,
    Resourceful,
    Scientific,
    Hoarder,
    Restorative,
    Perseverance,
    ShieldBooster,
    MechBuilder,
    MechModder,
    PatchWork,
    WeaponAugSH,
    WeaponAugHP,
    SpeedyRepair,
    ExpertSalvager,
    EvasiveManeuver,
    TreasureHunter,
    TacticalSupport,
    BattleAnalysis,
    RadarOperator,
    RapidRetrival,
    PowerSaving,
    TacticalAwareness,
    CloseCombatant,
    Scrounger,
    Looter,
    PenetrativeStrike,
    FailSafe,
    VictoryRush,
    SafetyFirst,
};

// Number of perk types.
inline constexpr int kCPerkTypeCount = 39;

// The member's name as written in code ("MechHunter"), or nullptr outside 0 to 38.
const char* CPerkTypeName(int type);

}  // namespace Korvane

/*
 * Turns a perk number into its code name through a table indexed by the enum's values, so the
 * strings must stand in the same order as the members of _CPerkType.
 */
#include "core/_CPerkType.h"

#include <array>

namespace Korvane {

const char* CPerkTypeName(int type) {
    // A string too many fails to compile, but one too few leaves a null pointer in the last place.
    static constexpr std::array<const char*, kCPerkTypeCount> names = {
        "Tactician",       "Defensive",      "Offensive",       "CounterAttack",
        "Retaliation",     "MechHunter",     "DroneHunter",     "ShieldBreaker",
        "Greedy",          "BargainHunter",  "Trainer",         "Resourceful",
        "Scientific",      "Hoarder",        "Restorative",     "Perseverance",
        "ShieldBooster",   "MechBuilder",    "MechModder",      "PatchWork",
        "WeaponAugSH",     "WeaponAugHP",    "SpeedyRepair",    "ExpertSalvager",
        "EvasiveManeuver", "TreasureHunter", "TacticalSupport", "BattleAnalysis",
        "RadarOperator",   "RapidRetrival",  "PowerSaving",     "TacticalAwareness",
        "CloseCombatant",  "Scrounger",      "Looter",          "PenetrativeStrike",
        "FailSafe",        "VictoryRush",    "SafetyFirst",
    };
    // Must come before the cast, which would turn a negative number into a huge index.
    if (type < 0 || type >= kCPerkTypeCount) return nullptr;
    return names[static_cast<std::size_t>(type)];
}

}  // namespace Korvane

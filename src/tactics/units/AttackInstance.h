#pragma once

#include <cstdint>

namespace Korvane {

// One attack with its rolls and result. The crew's battle bonuses are fixed in class-wide
// fields before every battle, so a crew change during the battle does not alter them.
class AttackInstance {
public:
    static std::int32_t crewAttackBonus;
    static std::int32_t crewDefendBonus;
    static float crewCriticalBonus;
    static std::int32_t crewTacticalAwarenessBonus;
    static std::int32_t crewFailSafeBonus;
    static std::int32_t crewSafetyFirstBonus;
    static bool crewVictoryRush;

    // Takes the crew's bonuses for the coming battle; Tactical Support adds 15 to the attack
    // bonus when the company can spend 1 of at least 16 supplies on it.
    static void SetupCrewBonus();
};

}  // namespace Korvane

/*
 * Counts a duration down by turn changes, one cycle for each full round.
 */
#include "tactics/battle/DVDuration.h"

#include "tactics/battle/FactionManager.h"
#include "tactics/battle/TurnControl.h"

namespace Korvane {

void DVDuration::Set(std::int32_t dur) {
    duration = dur;
    ResetTurnCounter();
}

void DVDuration::ResetTurnCounter() {
    turnCounter = TurnControl::GetTurnMode() == _TurnMode::UnitPerTurn
                      ? FactionManager::GetTotalUnitCount()
                      : FactionManager::GetTotalFactionCount();
}

void DVDuration::Iterate() {
    turnCounter -= 1;
    // After Set(2) with two factions, four calls bring duration to 0: the second and the fourth
    // each end a cycle.
    if (turnCounter == 0) {
        duration -= 1;
        ResetTurnCounter();
    }
}

}  // namespace Korvane

/*
 * Turns battle events into a win or a loss and reports it through GameControl::GameOver. Each
 * handler tests the conditions its event can decide against the class-wide objective fields, while
 * the pickup count and the last turn tested belong to the registered tracker. Several handlers may
 * report an end in one battle, which works because GameOver ignores repeats.
 */
#include "tactics/battle/ObjectiveTracker.h"

#include "tactics/battle/FactionManager.h"
#include "tactics/battle/GameControl.h"
#include "tactics/grid/Tile.h"
#include "tactics/units/Unit.h"

#include "platform/Reset.h"

#include <algorithm>

namespace Korvane {

_VictoryCondition ObjectiveTracker::victoryCondition = _VictoryCondition::DestroyAll;
std::vector<engine::Ref<Unit>> ObjectiveTracker::targetUnitList;
std::int32_t ObjectiveTracker::collectibleTH = 0;
std::vector<engine::Ref<Tile>> ObjectiveTracker::destinationTileList;
std::int32_t ObjectiveTracker::turnToSurvive = 6;
std::int32_t ObjectiveTracker::turnLimit = 9999;
std::vector<engine::Ref<Unit>> ObjectiveTracker::keyUnitList;
engine::Ref<ObjectiveTracker> ObjectiveTracker::instance;

KORVANE_REGISTER_RESET(ObjectiveTracker) {
    ObjectiveTracker::victoryCondition = _VictoryCondition::DestroyAll;
    ObjectiveTracker::targetUnitList.clear();
    ObjectiveTracker::collectibleTH = 0;
    ObjectiveTracker::destinationTileList.clear();
    ObjectiveTracker::turnToSurvive = 6;
    ObjectiveTracker::turnLimit = 9999;
    ObjectiveTracker::keyUnitList.clear();
    ObjectiveTracker::instance = nullptr;
}

void ObjectiveTracker::Init() {
    instance = this;
    // The key units must be in the list before Init; one added later is not marked, and
    // OnUnitDestroyed looks at the mark, not at the list.
    for (const engine::Ref<Unit>& unit : keyUnitList)
        if (unit) unit->isKeyUnit = true;
}

void ObjectiveTracker::OnFactionDestroyed() {
    const std::vector<Faction> factions = FactionManager::GetFactionList();
    const bool playerLeft = std::any_of(factions.begin(), factions.end(),
                                        [](const Faction& f) { return f.isPlayerFaction; });
    // Tested first and under each victory condition, so a battle that leaves no faction standing
    // counts as lost.
    if (!playerLeft) {
        GameControl::GameOver(false);
        return;
    }
    // A player faction is known to remain here, so a list of one means that no opponent is left.
    if (victoryCondition == _VictoryCondition::DestroyAll && factions.size() == 1)
        GameControl::GameOver(true);
}

void ObjectiveTracker::OnUnitDestroyed(Unit* unit) {
    if (!instance || !unit) return;
    // Losing a key unit loses the battle whatever the victory condition is, even if the unit is
    // also a target.
    if (unit->isKeyUnit) {
        GameControl::GameOver(false);
        return;
    }
    if (victoryCondition != _VictoryCondition::DestroySpecific) return;
    const auto it = std::find(targetUnitList.begin(), targetUnitList.end(), unit);
    // Units off the list end here, so an empty target list cannot win by itself; the win needs the
    // last target to be removed just below.
    if (it == targetUnitList.end()) return;
    targetUnitList.erase(it);
    if (targetUnitList.empty()) GameControl::GameOver(true);
}

void ObjectiveTracker::OnNewTurn(std::int32_t turn) {
    ObjectiveTracker* self = instance.Get();
    if (!self || turn == self->lastTurn) return;
    // lastTurn starts at -99, so the first real turn number passes the test above. With the
    // defaults a Survive battle is won at turn 6, as 6 >= 6 and the limit of 9999 is far off.
    self->lastTurn = turn;
    // The turn limit comes first: a Survive battle that reaches both is lost.
    if (turn >= turnLimit)
        GameControl::GameOver(false);
    else if (victoryCondition == _VictoryCondition::Survive && turn >= turnToSurvive)
        GameControl::GameOver(true);
}

void ObjectiveTracker::UnitReachTile(Tile* tile) {
    if (victoryCondition == _VictoryCondition::Destination && tile && tile->isObjectiveDestination)
        GameControl::GameOver(true);
}

void ObjectiveTracker::OnCollectible() {
    ObjectiveTracker* self = instance.Get();
    if (!self) return;
    // Pickups count under each victory condition but decide only a Collectible battle. With a
    // threshold of 3 the third one wins.
    self->collectibleCount += 1;
    if (victoryCondition == _VictoryCondition::Collectible &&
        self->collectibleCount >= collectibleTH)
        GameControl::GameOver(true);
}

}  // namespace Korvane

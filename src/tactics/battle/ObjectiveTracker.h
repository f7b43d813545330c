#pragma once

#include "tactics/battle/_VictoryCondition.h"

#include "platform/Component.h"
#include "platform/Ref.h"

#include <cstdint>
#include <vector>

namespace Korvane {

class Tile;
class Unit;

// Decides when a battle is won or lost: hears of lost factions and units, turn numbers,
// collected pickups and units reaching tiles, and ends the battle through the battle
// controller. The objective fields are class-wide and set once per program run; the unit and
// tile lists hold handles, which read empty once their battle is gone.
class ObjectiveTracker : public engine::Component {
public:
    static _VictoryCondition victoryCondition;
    static std::vector<engine::Ref<Unit>> targetUnitList;
    static std::int32_t collectibleTH;
    static std::vector<engine::Ref<Tile>> destinationTileList;
    static std::int32_t turnToSurvive;
    static std::int32_t turnLimit;  // the turn number at which the battle is lost
    static std::vector<engine::Ref<Unit>> keyUnitList;
    static engine::Ref<ObjectiveTracker> instance;

    // Registers the tracker and marks the key units (battle controller, at creation).
    void Init();
    static void OnFactionDestroyed();
    static void OnUnitDestroyed(Unit* unit);
    // The same turn number twice is tested once.
    static void OnNewTurn(std::int32_t turn);
    static void UnitReachTile(Tile* tile);
    static void OnCollectible();

    std::int32_t collectibleCount = 0;
    std::int32_t lastTurn = -99;
};

}  // namespace Korvane

#pragma once

#include "tactics/ai/_AIMode.h"
#include "tactics/battle/FactionSpawnInfo.h"
#include "tactics/units/DVDataUnit.h"

#include "platform/Ref.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Korvane {

class Tile;
class Unit;

// One side of a battle: the player's at list position 0 with ID 0, the hostile one at
// position 1 with ID 1. Faction IDs equal list positions. Units carry the ID as factionID,
// deploy tiles as deployAreaID.
struct Faction {
    Faction() = default;
    explicit Faction(std::string factionName) : name(std::move(factionName)) {}
    Faction(std::int32_t id, bool isPlayer) : ID(id), isPlayerFaction(isPlayer) {}

    std::int32_t ID = 0;
    std::string name = "Faction";
    std::vector<engine::Ref<Unit>> startingUnitList;  // built for the battle, not yet deployed
    // The deploy area: tiles of the current grid, carried across a new grid by position.
    std::vector<engine::Ref<Tile>> deployableTileList;
    std::vector<engine::Ref<Unit>> allUnitList;        // the faction's units on the grid
    std::vector<engine::Ref<Unit>> retreatedUnitList;  // units that left by retreating
    std::vector<engine::Ref<Unit>> movedUnitList;      // emptied at each new turn
    bool isPlayerFaction = false;
    // Carry-over records; a battle does not read them.
    bool loadFromData = false;
    std::int32_t dataID = 0;
    std::vector<DVDataUnit> dataList;
    float spawnDirection = 0.0f;       // facing for a manual placement, which battles never use
    std::int32_t selectedUnitID = -1;  // position of the selected unit; -1 at each new turn
    std::vector<FactionSpawnInfo> spawnInfoList;
    bool useDefaultAIMode = true;  // take the computer player's mode instead of aiMode
    _AIMode aiMode = _AIMode::Trigger;
    std::vector<glm::vec3> deployTilePosList;

    // A new turn: no selection, no moved units, and with processUnit every unit starts its
    // turn.
    void NewTurn(bool processUnit);
    // Selects the first unit that still has actions; false (selection cleared) when none has.
    bool SelectFirstAvailableUnit();
    // Takes the unit out of allUnitList; the selected position follows the units behind it.
    void RemoveUnit(Unit* unit);
    // The units of every recipe, in recipe order, after the faction's units are cleared.
    void Spawn();

    // Destroys every unit at once and starts an empty list.
    void ClearUnit();
    // The deploy tiles become positions (before the grid is built anew)...
    void RecordSpawnTilePos();
    // ...and afterwards every new tile closer than half of size to one of them joins the area.
    void SetStartingTileListBaseOnPos(float size);
};

}  // namespace Korvane

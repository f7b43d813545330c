#pragma once

#include "tactics/ai/_AIMode.h"

#include "platform/Ref.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace Korvane {

class Tile;
class Unit;

// One side of a battle: the player's at list position 0 with ID 0, the hostile one at
// position 1 with ID 1. Faction IDs equal list positions.
struct Faction {
    Faction() = default;
    Faction(std::int32_t id, bool isPlayer) : ID(id), isPlayerFaction(isPlayer) {}

    std::int32_t ID = 0;
    bool isPlayerFaction = false;
    std::vector<engine::Ref<Unit>> allUnitList;        // the faction's units on the grid
    std::vector<engine::Ref<Unit>> retreatedUnitList;  // units that left by retreating
    // The deploy area: tiles of the current grid, carried across a new grid by position.
    std::vector<engine::Ref<Tile>> deployableTileList;
    std::vector<glm::vec3> deployTilePosList;
    // The computer player's mode for this side: the AI manager's own unless told otherwise.
    bool useDefaultAIMode = true;
    _AIMode aiMode = _AIMode::Trigger;

    // Destroys every unit at once and starts an empty list.
    void ClearUnit();
    // The deploy tiles become positions (before the grid is built anew)...
    void RecordSpawnTilePos();
    // ...and afterwards every new tile closer than half of size to one of them joins the area.
    void SetStartingTileListBaseOnPos(float size);
};

}  // namespace Korvane

#pragma once

#include "platform/Ref.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <vector>

namespace Korvane {

class Tile;
class Unit;

// A spawn recipe of a faction: which unit templates it draws from, how many of each, on which
// tiles, and when it stops (a count of units or a sum of their values). The start tiles are
// tiles of the grid the battle object was authored with, carried over a new grid by position.
struct FactionSpawnInfo {
    enum _LimitType : std::int32_t {
        UnitCount = 0,
        UnitValue = 1,
    };

    _LimitType limitType = UnitCount;
    std::int32_t limit = 2;  // spawning stops once the count reaches it; 0 or less spawns nothing
    std::vector<engine::Ref<Unit>> unitTemplateList;
    std::vector<std::int32_t> unitLimitList;  // units each template may give; 1 when missing
    std::vector<engine::Ref<Tile>> startingTileList;
    std::vector<glm::vec3> startingTilePosList;
    float spawnDirection = 0.0f;  // degrees about the vertical axis

    // Copies of the templates on random free start tiles, children of the faction manager,
    // active and turned to spawnDirection; the units made.
    std::vector<engine::Ref<Unit>> Spawn(std::int32_t factionID);

    // Around a new grid: the start tiles become positions, then every new tile closer than
    // half of size to one of them becomes a start tile (and a spawn tile of the faction).
    void RecordSpawnTilePos();
    void SetStartingTileListBaseOnPos(float size, std::int32_t factionID);

    // Every tile of the current grid closer than half of size to one of the positions, in
    // position order and then grid order, each once; mark is called on each tile taken.
    static std::vector<engine::Ref<Tile>> TilesNear(const std::vector<glm::vec3>& positions,
                                                    float size,
                                                    const std::function<void(Tile&)>& mark);
};

}  // namespace Korvane

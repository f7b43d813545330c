#pragma once

#include "tactics/grid/GridManager.h"

#include "platform/Component.h"

#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Transform;
}

namespace Korvane {

class Grid;
class Tile;

// Builds the battle's hexagonal grid: tiles column by column from the tile template, the corner
// tiles hidden, obstacles of the battle environment on random tiles, every tile with something
// standing on it blocked, and the whole centred on the grid's root. All randomness comes from
// the engine's generator, in a fixed order per obstacle (tile, footprint, template, turn), so
// one starting state always gives the same map.
class GridGenerator : public engine::Component {
public:
    static constexpr float spaceXHex = 0.75f;   // column step, in tile sizes
    static constexpr float spaceZHex = 0.865f;  // row step within a column, in tile sizes
    static glm::quat Rot();                     // every tile is made turned -90 degrees about X

    // A grid with its tiles built, indexed, blocked and centred, without the neighbour graph
    // (Grid::Init). width columns, length tiles in an odd column.
    static std::unique_ptr<Grid> GenerateHexGrid(std::int32_t width, std::int32_t length,
                                                 float gridSize, float GridToTileRatio,
                                                 float unwalkableRate,
                                                 GridManager::_GridColliderType colType);
    // Places the share unwalkableRate of the tiles' count as obstacles on tiles outside
    // unwalkableIdxList (which grows by each one), then blocks every tile with a collider
    // standing on it. The obstacles' root.
    static engine::Transform* GenerateUnwalkable(const std::vector<Tile*>& tileList,
                                                 float unwalkableRate,
                                                 std::vector<std::int32_t>& unwalkableIdxList);
    // Square grids are not built: none.
    static std::unique_ptr<Grid> GenerateSquareGrid(std::int32_t width, std::int32_t length,
                                                    float gridSize, float GridToTileRatio,
                                                    float unwalkableRate,
                                                    GridManager::_GridColliderType colType);
    // The corner tiles of a grid that are never in play: the end tiles of its first two and last
    // two columns (0, 6, 7, 14, 82, 89, 90 and 96 on 13 x 8).
    static std::vector<std::int32_t> CornerIndices(std::int32_t width, std::int32_t length);
    // Switches a tile out of play: not walkable, not drawn, no collider.
    static void BlockTile(Tile& tile);
};

}  // namespace Korvane

#pragma once

#include "tactics/grid/_TileType.h"

#include "platform/Ref.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace engine {
class Object;
}

namespace Korvane {

class Tile;

// The battle grid: its shape and sizes and its tiles in index order, 13 columns of 7 and 8
// tiles, listed column by column from row 0 up. The tiles' objects sit under the grid's root
// object and go with it; once the root is gone the grid answers as an empty one. It builds the
// neighbour graph once after generation and answers two geometric questions: the tiles within
// N steps of a tile and the hex distance of two tiles.
class Grid {
public:
    Grid() = default;
    Grid(_TileType tileType, std::int32_t w, std::int32_t l, float size, float ratio);

    // After generation: every tile's Init, the neighbour graph, and the cover of every tile
    // when the battle has cover on.
    void Init();
    void AssignIndex();

    // Rings 1 to dist around srcTile in order of discovery, never srcTile. With walkableOnly
    // the flood passes only walkable tiles without a unit; with setDistance each tile found
    // gets its ring number.
    std::vector<Tile*> GetTilesWithinDistance(Tile* srcTile, std::int32_t dist, bool walkableOnly,
                                              bool setDistance) const;
    // Cube distance; never depends on walkability.
    static std::int32_t GetDistance(const Tile* tile1, const Tile* tile2);
    glm::vec3 GetGridCenterPoint() const;
    // Destroys the root with every tile at once (their colliders are gone before the next ray)
    // and starts an empty tile list.
    void ClearGrid();

    bool IsInitiated() const { return initiated; }
    _TileType GetTileType() const { return type; }
    std::int32_t GetWidth() const { return width; }
    std::int32_t GetLength() const { return length; }
    float GetTileSize() const { return tileSize; }
    float GetGridToTileRatio() const { return gridToTileRatio; }
    engine::Object* GetGridObject() const { return gridObj.Get(); }
    // Every tile in index order; empty once the root object is gone.
    const std::vector<Tile*>& GetTileList() const;
    // The tile of that index, or none outside the list.
    Tile* GetTile(std::int32_t index) const;

    bool initiated = false;
    _TileType type = _TileType::Square;
    std::int32_t width = 5;
    std::int32_t length = 5;  // tiles of an odd column; even columns hold one fewer
    float tileSize = 1.0f;
    float gridToTileRatio = 1.0f;  // centres are spaced by tile size x ratio
    engine::Ref<engine::Object> gridObj;
    // Owned by gridObj's tree; read through GetTileList, which checks that it still stands.
    std::vector<Tile*> tileList;
};

}  // namespace Korvane

#pragma once

#include <cstdint>
#include <vector>

namespace Korvane {

class Tile;

// Path finding over the grid's neighbour graph: every step costs 1, the heuristic is the
// straight-line distance counted in tile steps, and ties go to the tile added first. Each
// search resets every node it touched before it returns.
class AStar {
public:
    // The path from the first step after originTile to destTile, or to the tile where the
    // search came nearest when destTile cannot be reached (a tile holding a unit or blocked
    // never can: the path then ends next to it). Empty when there is nothing to walk.
    static std::vector<Tile*> SearchWalkableTile(Tile* originTile, Tile* destTile);
    // Steps from srcTile to targetTile over walkable tiles without units (the target itself
    // may hold a unit or be blocked); 0 for the same tile, -1 when it cannot be reached or
    // there is no source tile.
    static std::int32_t GetDistance(Tile* srcTile, Tile* targetTile);

    static std::vector<Tile*> InvertTileArray(const std::vector<Tile*>& p);
    // Puts hTile and every tile of both lists back to Unassigned with no parent.
    static void ResetGraph(Tile* hTile, const std::vector<Tile*>& oList,
                           const std::vector<Tile*>& cList);
};

}  // namespace Korvane

#pragma once

#include "platform/Ref.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <utility>
#include <vector>

namespace Korvane {

class Tile;

// A tile's node in the path-finding graph: its connected neighbours, in the order the grid
// found them (that order decides ties), and the bookkeeping of the search in progress. Between
// searches every node is Unassigned with no parent; the scores keep the last search's values.
class TileAStar {
public:
    enum _AStarListState : std::int32_t {
        Unassigned = 0,
        Open = 1,
        Close = 2,
    };

    explicit TileAStar(Tile* t);

    void SetNeighbourList(std::vector<Tile*> list) { neighbourList = std::move(list); }
    // With walkableOnly, the connected neighbours that are walkable and hold no unit; otherwise
    // every connected neighbour followed by the disconnected ones. A new list either way.
    std::vector<Tile*> GetNeighbourList(bool walkableOnly) const;
    // The relaxation step of the search, on the tile being expanded, towards targetTile.
    void ProcessWalkableNeighbour(Tile* targetTile);

    // Tiles of one grid live exactly as long as the grid, so the graph links are plain pointers.
    Tile* tile = nullptr;
    std::vector<Tile*> neighbourList;
    std::vector<Tile*> disconnectedNeighbourList;  // empty in a battle
    _AStarListState listState = Unassigned;
    Tile* parent = nullptr;
    float scoreG = 0.0f;  // steps from the search's origin
    float scoreH = 0.0f;  // straight-line distance to the target, counted in tile steps
    float scoreF = 0.0f;
    float tempScoreG = 0.0f;
    std::int32_t rangeRequired = 0;
    // The grid's centre spacing (tile size x ratio), set by Grid::Init. The heuristic divides
    // the straight-line distance by it, so that it never exceeds the steps left on any grid
    // size and every path found is a shortest one.
    float stepLength = 1.0f;
    // The tile's world position when the graph was built; tiles never move during a battle,
    // and the search reads it for every node it scores.
    glm::vec3 position{0.0f};
};

}  // namespace Korvane

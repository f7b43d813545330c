/*
 * Supplies the neighbour side of the path search: it lists a tile's neighbours and relaxes them
 * from the tile being expanded, keeping all search state in the tiles' own nodes.
 */
#include "tactics/grid/TileAStar.h"

#include "tactics/grid/Tile.h"

#include <glm/geometric.hpp>

namespace Korvane {
namespace {

bool Free(const Tile* t) {
    return t->walkable && !t->unit;
}

}  // namespace

TileAStar::TileAStar(Tile* t) : tile(t) {}

std::vector<Tile*> TileAStar::GetNeighbourList(bool walkableOnly) const {
    std::vector<Tile*> out;
    if (walkableOnly) {
        for (Tile* n : neighbourList)
            if (Free(n)) out.push_back(n);
        return out;
    }
    out = neighbourList;
    out.insert(out.end(), disconnectedNeighbourList.begin(), disconnectedNeighbourList.end());
    return out;
}

void TileAStar::ProcessWalkableNeighbour(Tile* targetTile) {
    const glm::vec3 target = targetTile->aStar ? targetTile->aStar->position : targetTile->GetPos();
    for (Tile* n : neighbourList) {
        // The target passes even when occupied or unwalkable, so a path can end on a unit's tile.
        if (!Free(n) && n != targetTile) continue;
        TileAStar& node = *n->aStar;
        if (node.listState == Open) {
            tempScoreG = scoreG + 1.0f;
            if (tempScoreG < node.scoreG) {
                node.parent = tile;
                node.scoreG = tempScoreG;
                node.scoreF = node.scoreH + tempScoreG;
            }
        } else if (node.listState == Unassigned) {
            // The node's listState is left Unassigned here, so unless it is opened elsewhere, a
            // later call scores it again and replaces its parent.
            node.scoreG = scoreG + 1.0f;
            node.scoreH = glm::distance(node.position, target) / stepLength;
            node.scoreF = node.scoreG + node.scoreH;
            node.parent = tile;
        }
    }
}

}  // namespace Korvane

#include "tactics/grid/AStar.h"

#include "tactics/grid/Tile.h"
#include "tactics/grid/TileAStar.h"

#include "platform/Log.h"

#include <glm/geometric.hpp>

#include <cstddef>
#include <limits>

namespace Korvane {
namespace {

bool Free(const Tile* t) {
    return t->walkable && !t->unit;
}

// The open tile with the smallest total score, the first added on ties; taken off the list.
Tile* TakeBest(std::vector<Tile*>& open) {
    if (open.empty()) return nullptr;
    std::size_t best = 0;
    for (std::size_t i = 1; i < open.size(); ++i)
        if (open[i]->aStar->scoreF < open[best]->aStar->scoreF) best = i;
    Tile* t = open[best];
    open.erase(open.begin() + static_cast<std::ptrdiff_t>(best));
    return t;
}

// Expands from origin until the target is current or the open list runs dry. openTarget
// opens the target whenever it is met (a path search may revisit an open target; a distance
// count opens it only while unassigned).
Tile* Expand(Tile* origin, Tile* target, std::vector<Tile*>& open, std::vector<Tile*>& close,
             bool reopenTarget) {
    origin->aStar->scoreG = 0.0f;  // the origin counts as 0 steps
    Tile* current = origin;
    while (current && current != target) {
        close.push_back(current);
        current->aStar->listState = TileAStar::Close;
        current->aStar->ProcessWalkableNeighbour(target);
        for (Tile* n : current->aStar->neighbourList) {
            TileAStar& node = *n->aStar;
            if (reopenTarget) {
                if (!Free(n)) continue;
                if (node.listState == TileAStar::Unassigned || n == target) {
                    node.listState = TileAStar::Open;
                    open.push_back(n);
                }
            } else if (node.listState == TileAStar::Unassigned && (Free(n) || n == target)) {
                node.listState = TileAStar::Open;
                open.push_back(n);
            }
        }
        current = TakeBest(open);
    }
    return current;
}

}  // namespace

std::vector<Tile*> AStar::SearchWalkableTile(Tile* originTile, Tile* destTile) {
    std::vector<Tile*> path;
    if (!originTile || !destTile || !originTile->aStar || !destTile->aStar) return path;
    std::vector<Tile*> open, close;
    Tile* current = Expand(originTile, destTile, open, close, true);

    if (!current) {
        // Not reachable: the first expanded tile within one and a half tiles of the target,
        // failing that the expanded tile nearest to it.
        const float nearEnough = 1.5f * originTile->aStar->stepLength;
        float best = std::numeric_limits<float>::infinity();
        for (Tile* t : close) {
            const float d = glm::distance(t->aStar->position, destTile->aStar->position);
            if (d < best) {
                current = t;
                if (d < nearEnough) break;
                best = d;
            }
        }
    }

    for (Tile* t = current; t; t = t->aStar->parent) {
        if (t == originTile || t == t->aStar->parent) break;
        path.push_back(t);
    }
    path = InvertTileArray(path);
    ResetGraph(destTile, open, close);
    return path;
}

std::int32_t AStar::GetDistance(Tile* srcTile, Tile* targetTile) {
    if (!srcTile) {
        engine::Log::Warning("src tile is null!!!");
        return -1;
    }
    if (!targetTile || !srcTile->aStar || !targetTile->aStar) return -1;
    std::vector<Tile*> open, close;
    const Tile* reached = Expand(srcTile, targetTile, open, close, false);
    if (!reached) {
        ResetGraph(targetTile, open, close);
        return -1;
    }
    std::int32_t steps = 0;
    for (const Tile* t = targetTile; t != srcTile && t->aStar->parent; t = t->aStar->parent)
        ++steps;
    ResetGraph(targetTile, open, close);
    return steps;
}

std::vector<Tile*> AStar::InvertTileArray(const std::vector<Tile*>& p) {
    return std::vector<Tile*>(p.rbegin(), p.rend());
}

void AStar::ResetGraph(Tile* hTile, const std::vector<Tile*>& oList,
                       const std::vector<Tile*>& cList) {
    auto reset = [](Tile* t) {
        if (!t || !t->aStar) return;
        t->aStar->listState = TileAStar::Unassigned;
        t->aStar->parent = nullptr;
    };
    reset(hTile);
    for (Tile* t : oList) reset(t);
    for (Tile* t : cList) reset(t);
}

}  // namespace Korvane

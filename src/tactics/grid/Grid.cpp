/*
 * Keeps the tiles of one battle map in a flat list and answers questions about steps and distances
 * between them. Init turns list positions into a neighbour graph, and GetTilesWithinDistance
 * floods that graph ring by ring, so Init has to run first. GetDistance needs no graph, since it
 * works on the tiles' cube coordinates alone. Readers go through GetTileList, which yields an
 * empty list once the root object is gone.
 */
#include "tactics/grid/Grid.h"

#include "tactics/battle/GameControl.h"
#include "tactics/grid/CoverSystem.h"
#include "tactics/grid/Tile.h"
#include "tactics/grid/TileAStar.h"

#include "platform/Object.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <memory>

namespace Korvane {
namespace {

const std::vector<Tile*> kNoTiles;

bool Contains(const std::vector<Tile*>& list, const Tile* t) {
    return std::find(list.begin(), list.end(), t) != list.end();
}

}  // namespace

Grid::Grid(_TileType tileType, std::int32_t w, std::int32_t l, float size, float ratio)
    : initiated(true),
      type(tileType),
      width(w),
      length(l),
      tileSize(size),
      gridToTileRatio(ratio) {}

const std::vector<Tile*>& Grid::GetTileList() const {
    // The pointers in tileList are not reset when the root dies by another route than ClearGrid,
    // so this test is what keeps callers from reaching destroyed tiles.
    return gridObj ? tileList : kNoTiles;
}

Tile* Grid::GetTile(std::int32_t index) const {
    const std::vector<Tile*>& tiles = GetTileList();
    if (index < 0 || index >= static_cast<std::int32_t>(tiles.size())) return nullptr;
    return tiles[static_cast<std::size_t>(index)];
}

void Grid::Init() {
    const std::vector<Tile*>& tiles = GetTileList();
    for (Tile* t : tiles) t->Init();

    // Candidates by index arithmetic, kept only when their centres are one step apart: at the
    // ends of the columns the arithmetic alone would link tiles of different rows.
    const float spacing = tileSize * gridToTileRatio;
    // Adjacent centres lie about 0.865 spacings apart, both within a column and across columns,
    // where sqrt(0.75² + 0.4325²) is about 0.866. The 10% slack absorbs rounding, while the next
    // nearest centres, about 1.5 spacings away, stay well outside.
    const float threshold = 0.865f * spacing * 1.1f;
    const auto count = static_cast<std::int32_t>(tiles.size());
    for (std::int32_t i = 0; i < count; ++i) {
        Tile* t = tiles[static_cast<std::size_t>(i)];
        t->aStar = std::make_unique<TileAStar>(t);
        t->aStar->stepLength = spacing > 0.0f ? spacing : 1.0f;
        t->aStar->position = t->GetPos();
        const std::int32_t L = length;
        // On columns of 7 and 8 tiles, tile 3 gets 4, 11, 10 and 2, while -5 and -4 fall outside
        // the list. Tile 6 ends column 0, so its candidate 7, the bottom of column 1, is dropped
        // by the distance test.
        const std::int32_t candidates[6] = {i + 1, i + L, i + L - 1, i - 1, i - L, i - L + 1};
        std::vector<Tile*> neighbours;
        for (const std::int32_t c : candidates) {
            if (c < 0 || c >= count) continue;
            Tile* n = tiles[static_cast<std::size_t>(c)];
            if (glm::distance(t->GetPosG(), n->GetPosG()) <= threshold) neighbours.push_back(n);
        }
        t->aStar->SetNeighbourList(std::move(neighbours));
    }

    // A separate pass, so that every tile already has its neighbour list when the first cover is
    // worked out.
    if (GameControl::EnableCover())
        for (Tile* t : tiles) CoverSystem::InitCoverForTile(t);
}

void Grid::AssignIndex() {
    for (std::size_t i = 0; i < tileList.size(); ++i)
        tileList[i]->index = static_cast<std::int32_t>(i);
}

std::vector<Tile*> Grid::GetTilesWithinDistance(Tile* srcTile, std::int32_t dist, bool walkableOnly,
                                                bool setDistance) const {
    std::vector<Tile*> result;
    if (!srcTile) return result;
    std::vector<Tile*> ring;
    for (Tile* n : srcTile->GetNeighbourList(walkableOnly))
        if (!Contains(ring, n)) ring.push_back(n);
    for (std::int32_t r = 1; r <= dist; ++r) {
        std::vector<Tile*> next;
        for (Tile* t : ring)
            for (Tile* n : t->GetNeighbourList(walkableOnly))
                if (!Contains(result, n) && !Contains(ring, n) && !Contains(next, n))
                    next.push_back(n);
        for (Tile* t : ring) {
            // srcTile comes back as a neighbour of its own neighbours and is skipped here. In open
            // ground a dist of 2 gives 6 + 12 = 18 tiles, and a dist of 0 or less gives none.
            if (t == srcTile || Contains(result, t)) continue;
            result.push_back(t);
            if (setDistance) t->distance = r;
        }
        ring = std::move(next);
    }
    return result;
}

std::int32_t Grid::GetDistance(const Tile* tile1, const Tile* tile2) {
    // One step changes two of the three coordinates by 1, so the sum is twice the number of steps:
    // (0, 0, 0) to (2, 0, -2) gives 4 / 2 = 2. Both tiles must be non-null.
    const float d = std::abs(tile1->x - tile2->x) + std::abs(tile1->y - tile2->y) +
                    std::abs(tile1->z - tile2->z);
    return static_cast<std::int32_t>(d / 2.0f);
}

glm::vec3 Grid::GetGridCenterPoint() const {
    const engine::Object* root = gridObj.Get();
    return root ? root->GetTransform().Position() : glm::vec3(0.0f);
}

void Grid::ClearGrid() {
    if (engine::Object* root = gridObj.Get()) engine::Object::DestroyNow(root);
    gridObj = nullptr;
    tileList.clear();
}

}  // namespace Korvane

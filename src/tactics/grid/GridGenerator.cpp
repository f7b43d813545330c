/*
 * Lays out a hexagonal battle map and decides which of its tiles are out of play. GenerateHexGrid
 * builds the tiles under a temporary parent, blocks the corners, centres the field, has
 * GenerateUnwalkable put down obstacles, and only then moves everything under the final root. The
 * list of corner indices is handed on to GenerateUnwalkable, which adds to it, so no tile is drawn
 * twice and no corner gets an obstacle. The order of tile creation fixes the indices that
 * CornerIndices and Grid::Init calculate with, and the order of random draws fixes the map.
 */
#include "tactics/grid/GridGenerator.h"

#include "core/KVMath.h"
#include "tactics/battle/BattleEnvDB.h"
#include "tactics/battle/Dravik.h"
#include "tactics/grid/Grid.h"
#include "tactics/grid/GridObstacleDB.h"
#include "tactics/grid/Tile.h"

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Korvane {
namespace {

// Column c holds length - 1 tiles when even, length when odd.
std::int32_t ColumnSize(std::int32_t c, std::int32_t length) {
    return c % 2 == 0 ? length - 1 : length;
}

bool Listed(const std::vector<std::int32_t>& list, std::int32_t i) {
    return std::find(list.begin(), list.end(), i) != list.end();
}

}  // namespace

glm::quat GridGenerator::Rot() {
    return glm::angleAxis(glm::radians(-90.0f), glm::vec3(1.0f, 0.0f, 0.0f));
}

std::vector<std::int32_t> GridGenerator::CornerIndices(std::int32_t width, std::int32_t length) {
    // first[c] is the index of column c's first tile, and the extra entry at the end lets first[c
    // + 1] - 1 name the last tile of any column. With length 8 it starts 0, 7, 15, 22.
    std::vector<std::int32_t> first(static_cast<std::size_t>(std::max(width, 0)) + 1, 0);
    for (std::int32_t c = 0; c < width; ++c)
        first[static_cast<std::size_t>(c) + 1] =
            first[static_cast<std::size_t>(c)] + ColumnSize(c, length);
    std::vector<std::int32_t> out;
    // On narrow grids these columns overlap or fall outside: a width of 2 gives 0, 1, 0, 1. The
    // range test and the Listed check below keep each index valid and single.
    for (const std::int32_t c : {0, 1, width - 2, width - 1}) {
        if (c < 0 || c >= width) continue;
        const std::int32_t lo = first[static_cast<std::size_t>(c)];
        const std::int32_t hi = first[static_cast<std::size_t>(c) + 1] - 1;
        // With a length of 1 the even columns are empty and hi ends up one below lo, so they add
        // nothing.
        for (const std::int32_t i : {lo, hi})
            if (hi >= lo && !Listed(out, i)) out.push_back(i);
    }
    return out;
}

// The tile stays in the grid's list, so the indices of the other tiles and the neighbour
// arithmetic are not disturbed. Blocking a tile a second time changes nothing.
void GridGenerator::BlockTile(Tile& tile) {
    tile.walkable = false;
    if (auto* r = tile.GetComponent<engine::Renderer>()) r->SetEnabled(false);
    if (auto* c = tile.GetComponent<engine::Collider>()) c->SetEnabled(false);
}

std::unique_ptr<Grid> GridGenerator::GenerateHexGrid(std::int32_t width, std::int32_t length,
                                                     float gridSize, float GridToTileRatio,
                                                     float unwalkableRate,
                                                     GridManager::_GridColliderType colType) {
    const std::string path = colType == GridManager::Master ? "HexTile" : "HexTile_Collider";
    const engine::Blueprint tileTemplate = engine::Resources::FindBlueprint(path);

    // A temporary parent lets the whole field be centred with one move before the tiles pass to
    // the final root.
    engine::Object& temp = engine::Object::Create("GridTemp");
    auto grid = std::make_unique<Grid>(_TileType::Hex, width, length, gridSize, GridToTileRatio);

    const float colStep = spaceXHex * gridSize * GridToTileRatio;
    const float rowStep = spaceZHex * gridSize * GridToTileRatio;
    bool coloured = false;
    for (std::int32_t c = 0; c < width; ++c) {
        for (std::int32_t m = 0; m < ColumnSize(c, length); ++m) {
            // Even columns are raised by half a row, so their length - 1 tiles sit in the gaps
            // between the tiles of the odd columns beside them.
            const glm::vec3 pos(
                colStep * static_cast<float>(c), 0.0f,
                rowStep * static_cast<float>(m) + (c % 2 == 0 ? rowStep * 0.5f : 0.0f));
            engine::Object& obj =
                tileTemplate
                    ? engine::Object::Instantiate(tileTemplate, pos, Rot(), &temp.GetTransform())
                    : engine::Object::Create("HexTile", &temp.GetTransform());
            if (!tileTemplate) {
                obj.GetTransform().SetPosition(pos);
                obj.GetTransform().SetRotation(Rot());
            }
            // Only gridSize scales the tile. The ratio enters the column and row steps alone, so a
            // ratio above 1 opens gaps between tiles instead of enlarging them.
            obj.GetTransform().SetLocalScale(obj.GetTransform().LocalScale() * gridSize);
            obj.SetLayer(Dravik::GetLayerTile());
            if (!coloured) {
                // The material is shared by every tile: one colour for the whole grid.
                if (auto* r = obj.GetComponent<engine::Renderer>(); r && r->SharedMaterial())
                    r->SharedMaterial()->SetColor("_Color", BattleEnvDB::GetGridColor());
                coloured = true;
            }

            Tile& tile = obj.AddComponent<Tile>();
            tile.type = _TileType::Hex;
            // Cube coordinates, whose sum is always 0; Grid::GetDistance relies on that. The
            // integer halves undo the stagger of the columns: column 3, row 2 becomes (3, 2 - 2,
            // -1 - 2) = (3, 0, -3).
            tile.x = static_cast<float>(c);
            tile.y = static_cast<float>(m - (c + 1) / 2);
            tile.z = static_cast<float>(-(c / 2) - m);
            grid->tileList.push_back(&tile);
        }
    }
    grid->AssignIndex();

    std::vector<std::int32_t> unwalkable = CornerIndices(width, length);
    // tileList is read directly because gridObj is not set yet, and GetTileList would still answer
    // with an empty list.
    for (const std::int32_t i : unwalkable)
        if (Tile* t = i < static_cast<std::int32_t>(grid->tileList.size())
                          ? grid->tileList[static_cast<std::size_t>(i)]
                          : nullptr)
            BlockTile(*t);

    // Centred before the obstacles go down, so that the block test looks at the places where
    // the tiles will be seen: the battle environment's own rocks and buildings stand in the
    // same frame, and a test in an uncentred one would block tiles for things far from them.
    const glm::vec3 offset(colStep * static_cast<float>(width - 1) / 2.0f, 0.0f,
                           rowStep * static_cast<float>(length - 1) / 2.0f);
    // Both kinds of column share one middle: with length 8 the odd ones span rows 0 to 7 and the
    // even ones 0.5 to 6.5, each centred on 3.5.
    temp.GetTransform().Translate(-offset);
    engine::Transform* obstacles = GenerateUnwalkable(grid->tileList, unwalkableRate, unwalkable);

    engine::Object& root = engine::Object::Create("HexGrid");
    // The tiles have to leave temp before it is destroyed, or they would go with it.
    for (Tile* t : grid->tileList) t->GetTransform().SetParent(&root.GetTransform(), true);
    engine::Object::DestroyNow(&temp);
    grid->gridObj = &root;
    obstacles->SetParent(&root.GetTransform(), true);
    root.SetLayer(Dravik::GetLayerTile());
    if (colType == GridManager::Master)
        root.AddComponent<engine::BoxCollider>(glm::vec3(5000.0f, 0.0f, 5000.0f));
    return grid;
}

engine::Transform* GridGenerator::GenerateUnwalkable(const std::vector<Tile*>& tileList,
                                                     float unwalkableRate,
                                                     std::vector<std::int32_t>& unwalkableIdxList) {
    engine::Object& root = engine::Object::Create("Obstacle");
    const auto count = static_cast<std::int32_t>(tileList.size());
    // The fraction is cut off: 97 tiles at a share of 0.1 give 9 obstacles.
    std::int32_t n = static_cast<std::int32_t>(static_cast<float>(count) * unwalkableRate);

    // Never ask for more obstacles than there are free tiles, or the draw below would not end.
    std::int32_t taken = 0;
    // Counted tile by tile, so an index outside the list does not lower the number of free tiles.
    // On 13 x 8 the eight corners leave 97 - 8 = 89.
    for (std::int32_t i = 0; i < count; ++i) taken += Listed(unwalkableIdxList, i) ? 1 : 0;
    if (n > count - taken) {
        engine::Log::Warning("obstacle share " + std::to_string(unwalkableRate) + " asks for " +
                             std::to_string(n) + " obstacles but only " +
                             std::to_string(count - taken) + " tiles are free");
        n = count - taken;
    }
    if (n < 0) n = 0;

    float spacing = 0.0f;
    std::int32_t steps = 0;
    if (n >= 1 && GridObstacleDB::GetInstance()) {
        spacing = GridObstacleDB::GetRandomRotationSpacing();
        // The spacing is turned into a number of equal turns: 60 degrees gives 6 steps, so the
        // draw below yields 0, 60 and so on up to 300. A spacing of 0 or less switches turning
        // off, and with it the draw.
        if (spacing > 0.0f)
            steps = KVMath::RoundHalfEven(360.0 / static_cast<double>(spacing));
        else
            spacing = 0.0f;
    }

    // Per obstacle, in this order: the tile (until a free one comes up), the footprint, the
    // environment's template and the turn. Saved battles rely on the order to rebuild the map.
    for (std::int32_t k = 0; k < n; ++k) {
        // A taken tile costs another draw. Picking from a list of free tiles instead would use up
        // a different number of draws and change the map that a stored random state gives.
        std::int32_t i = engine::Random::Range(0, count);
        while (Listed(unwalkableIdxList, i)) i = engine::Random::Range(0, count);
        unwalkableIdxList.push_back(i);
        // The number is not read; the call keeps its place in the sequence of draws that saved
        // battles replay.
        [[maybe_unused]] const std::int32_t footprint = engine::Random::Range(1, 2);
        if (!GridObstacleDB::GetInstance()) continue;
        const engine::Blueprint kind = GridObstacleDB::GetTemplate(0);
        engine::Object* placed = kind ? &engine::Object::Instantiate(
                                            kind, tileList[static_cast<std::size_t>(i)]->GetPos(),
                                            glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &root.GetTransform())
                                      : nullptr;
        if (spacing > 0.0f) {
            // Drawn even when no template was found, so that a missing one does not shift the
            // draws of the obstacles after it.
            const float turn = spacing * static_cast<float>(engine::Random::Range(0, steps));
            if (placed) {
                engine::Transform& t = placed->GetTransform();
                // Multiplied from the left, so the obstacle turns about the world's vertical axis
                // and keeps the tilt of its template.
                t.SetRotation(glm::angleAxis(glm::radians(turn), glm::vec3(0.0f, 1.0f, 0.0f)) *
                              t.Rotation());
            }
        }
    }

    // Whatever stands on a tile blocks it: a ray from 3 above down to 0.05 above its centre.
    for (Tile* t : tileList) {
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(t->GetPos() + glm::vec3(0.0f, 3.0f, 0.0f),
                                     glm::vec3(0.0f, -1.0f, 0.0f), &hit, 2.95f))
            BlockTile(*t);
    }
    // Still without a parent: the caller has to attach it to the grid's root, or the obstacles
    // would outlive the grid.
    return &root.GetTransform();
}

std::unique_ptr<Grid> GridGenerator::GenerateSquareGrid(std::int32_t, std::int32_t, float, float,
                                                        float, GridManager::_GridColliderType) {
    return nullptr;
}

}  // namespace Korvane

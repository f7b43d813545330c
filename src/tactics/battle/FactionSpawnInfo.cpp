/*
 * Spawns a side's units by drawing random templates and random free tiles until templates, tiles
 * or the overall limit run out. It also carries the side's start area over a grid rebuild:
 * RecordSpawnTilePos turns tiles into positions while the old tiles exist, and
 * SetStartingTileListBaseOnPos looks up the matching tiles once the new grid is there.
 */
#include "tactics/battle/FactionSpawnInfo.h"

#include "tactics/battle/FactionManager.h"
#include "tactics/grid/GridManager.h"
#include "tactics/grid/Tile.h"
#include "tactics/units/Unit.h"

#include "platform/Object.h"
#include "platform/Random.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace Korvane {

std::vector<engine::Ref<Unit>> FactionSpawnInfo::Spawn(std::int32_t factionID) {
    while (unitLimitList.size() < unitTemplateList.size()) unitLimitList.push_back(1);

    // Templates and limits are working copies with matching indices, so the draw can shrink them
    // while the recipe stays intact for another spawn.
    std::vector<engine::Ref<Unit>> templates = unitTemplateList;
    std::vector<std::int32_t> limits(
        unitLimitList.begin(),
        unitLimitList.begin() + static_cast<std::ptrdiff_t>(templates.size()));
    std::vector<Tile*> tiles;
    for (const auto& t : startingTileList)
        if (Tile* p = t.Get(); p && p->walkable && !p->unit) tiles.push_back(p);

    std::vector<engine::Ref<Unit>> out;
    if (limit <= 0) return out;
    const FactionManager* manager = FactionManager::instance.Get();
    float count = 0.0f;
    while (!templates.empty() && !tiles.empty()) {
        const auto ti = static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<std::int32_t>(templates.size())));
        const auto pi = static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<std::int32_t>(tiles.size())));
        Tile* tile = tiles[pi];
        if (const Unit* tmpl = templates[ti].Get()) {
            engine::Object& obj = engine::Object::Instantiate(
                tmpl->GetObject(), manager ? &manager->GetTransform() : nullptr);
            obj.SetActive(true);
            Unit* unit = obj.GetComponent<Unit>();
            unit->factionID = factionID;
            unit->tile = tile;
            tile->SetUnit(unit);
            obj.GetTransform().SetPosition(tile->GetPos());
            obj.GetTransform().SetEulerAngles({0.0f, spawnDirection, 0.0f});
            out.emplace_back(unit);
            // The limit is tested after adding, so a spawn by value can overshoot: with limit 3
            // and units worth 2, the count goes 2, then 4, and two units appear.
            count += limitType == UnitValue ? tmpl->value : 1.0f;
        }
        limits[ti] -= 1;
        // A template drops out once its own limit is used up, an empty one at its first draw. Both
        // lists are erased at the same index to stay aligned.
        if (limits[ti] < 1 || !templates[ti]) {
            templates.erase(templates.begin() + static_cast<std::ptrdiff_t>(ti));
            limits.erase(limits.begin() + static_cast<std::ptrdiff_t>(ti));
        }
        tiles.erase(tiles.begin() + static_cast<std::ptrdiff_t>(pi));
        if (count >= static_cast<float>(limit)) break;
    }
    return out;
}

void FactionSpawnInfo::RecordSpawnTilePos() {
    // Start tiles authored as positions, not yet laid on a grid, keep them.
    if (startingTileList.empty()) return;
    startingTilePosList.clear();
    for (const auto& t : startingTileList)
        if (const Tile* p = t.Get()) startingTilePosList.push_back(p->GetPos());
    startingTileList.clear();
}

void FactionSpawnInfo::SetStartingTileListBaseOnPos(float size, std::int32_t factionID) {
    startingTileList =
        TilesNear(startingTilePosList, size, [factionID](Tile& t) { t.spawnAreaID = factionID; });
    startingTilePosList.clear();
}

std::vector<engine::Ref<Tile>> FactionSpawnInfo::TilesNear(const std::vector<glm::vec3>& positions,
                                                           float size,
                                                           const std::function<void(Tile&)>& mark) {
    std::vector<engine::Ref<Tile>> out;
    for (const glm::vec3& pos : positions)
        for (Tile* t : GridManager::GetTileList()) {
            // The comparison is strict: for size 2 a tile must lie closer than 1.
            if (glm::distance(t->GetPos(), pos) >= size * 0.5f) continue;
            // Positions that share a nearby tile add and mark it just once.
            if (std::find(out.begin(), out.end(), t) != out.end()) continue;
            out.emplace_back(t);
            mark(*t);
        }
    return out;
}

}  // namespace Korvane

#include "tactics/grid/FogOfWar.h"

#include "tactics/battle/Dravik.h"
#include "tactics/battle/FactionManager.h"
#include "tactics/battle/GameControl.h"
#include "tactics/grid/GridManager.h"
#include "tactics/grid/Tile.h"
#include "tactics/units/Unit.h"

#include "platform/physics/Physics.h"
#include "platform/render/LayerMask.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace Korvane {

void FogOfWar::InitGrid(const std::vector<Tile*>& tileList) {
    if (!GameControl::EnableFogOfWar()) return;
    for (Tile* t : tileList) t->SetVisible(false);
    for (Unit* u : FactionManager::GetAllPlayerUnits()) u->SetupFogOfWar(true);
}

bool FogOfWar::CheckTileVisibility(Tile* tile) {
    if (!tile) return false;
    for (Unit* u : FactionManager::GetAllPlayerUnits()) {
        Tile* ut = u->tile.Get();
        if (!ut) continue;
        if (GridManager::GetDistance(tile, ut, false) <= u->GetSight() && InLOS(tile, ut))
            return true;
    }
    return false;
}

bool FogOfWar::InLOS(Tile* tile1, Tile* tile2) {
    return InLOS(tile1, tile2, -1.0f, nullptr);
}

bool FogOfWar::InLOS(Tile* tile1, Tile* tile2, float peekFactor,
                     const std::vector<engine::Collider*>* ignoreList) {
    if (!tile1 || !tile2) return false;
    const glm::vec3 start = tile1->GetPos() + glm::vec3(0.0f, 0.1f, 0.0f);
    const glm::vec3 end = tile2->GetPos() + glm::vec3(0.0f, 0.1f, 0.0f);
    if (peekFactor < 0.0f) peekFactor = GameControl::GetPeekFactor();
    const float length = glm::distance(start, end) - kShortOfTarget;
    // Rays of no length meet nothing: the tile itself, and tiles this close, always see.
    if (length <= 0.0f) return true;
    const glm::vec3 dir = glm::normalize(end - start);
    glm::vec3 side(-dir.z, 0.0f, dir.x);
    if (glm::length(side) > 0.0f) side = glm::normalize(side);
    const float peek =
        peekFactor * GridManager::GetTileSize() * GridManager::GetGridToTileSizeRatio();

    const bool centreClear = !LOSRaycast(start, dir, length, ignoreList);
    if (peek == 0.0f) return centreClear;
    // Two of the three rays decide: when the centre and the left one agree, the right one
    // cannot change the answer and is not cast.
    const bool leftClear = !LOSRaycast(start + side * peek, dir, length, ignoreList);
    if (leftClear == centreClear) return centreClear;
    return !LOSRaycast(start - side * peek, dir, length, ignoreList);
}

bool FogOfWar::LOSRaycast(const glm::vec3& pos, const glm::vec3& dir, float dist,
                          const std::vector<engine::Collider*>* ignoreList) {
    const std::uint32_t mask =
        engine::LayerMask::kEverything & ~engine::LayerMask::Of(Dravik::GetLayerTile());
    // Blocked by any collider on the way but those of the ignore list.
    if (!ignoreList || ignoreList->empty())
        return engine::Physics::RaycastAny(pos, dir, dist, mask);
    return engine::Physics::RaycastAny(
        pos, dir, dist, mask, [ignoreList](const engine::Collider& c) {
            return std::find(ignoreList->begin(), ignoreList->end(), &c) == ignoreList->end();
        });
}

}  // namespace Korvane

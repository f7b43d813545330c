#include "tactics/units/Unit.h"

#include "tactics/battle/GameControl.h"
#include "tactics/grid/FogOfWar.h"
#include "tactics/grid/GridManager.h"
#include "tactics/grid/Tile.h"

#include "platform/physics/Collider.h"

#include <algorithm>

namespace Korvane {

bool Unit::CanMove() const {
    return actionRemain >= 1 && !hasMoved && GetEffectiveMoveRange() > 0;
}

bool Unit::CanAttack() const {
    return actionRemain >= 1 && !hasAttacked && GetAttackRange() >= 1;
}

std::vector<engine::Collider*> Unit::GetColliderList() const {
    std::vector<engine::Collider*> out;
    for (const auto& c : colliderList)
        if (engine::Collider* p = c.Get()) out.push_back(p);
    return out;
}

void Unit::SetupFogOfWar(bool ignoreFaction) {
    if (!GameControl::EnableFogOfWar() || (isAIUnit && !ignoreFaction)) return;
    Tile* own = tile.Get();
    std::vector<Tile*> seen;
    if (own) {
        seen = GridManager::GetTilesWithinDistance(own, sight, false, false);
        seen.push_back(own);
    }
    auto inList = [](const std::vector<Tile*>& list, const Tile* t) {
        return std::find(list.begin(), list.end(), t) != list.end();
    };
    std::vector<Tile*> before;
    for (const auto& t : visibleTileList)
        if (Tile* p = t.Get()) before.push_back(p);
    for (Tile* t : before) t->SetVisible(FogOfWar::CheckTileVisibility(t));
    for (Tile* t : seen)
        if (!inList(before, t)) t->SetVisible(FogOfWar::CheckTileVisibility(t));
    visibleTileList.assign(seen.begin(), seen.end());
}

}  // namespace Korvane

// The grid's orders to a unit, at their least (the action bookkeeping and the unit's place on
// the grid, without the timed move and attack sequences), and the model parts the icon maker
// switches.
#include "tactics/units/Unit.h"

#include "presentation/AudioManager.h"
#include "tactics/battle/Dravik.h"
#include "tactics/battle/TurnControl.h"
#include "tactics/grid/GridManager.h"
#include "tactics/grid/Tile.h"
#include "tactics/view/OverlayManager.h"

#include "platform/render/MeshRenderer.h"

namespace Korvane {

void Unit::Move(Tile* targetTile, bool runRoutine) {
    (void)runRoutine;
    if (!TurnControl::ClearToProceed() || actionRemain < 1) return;
    actionRemain -= 1;
    hasMoved = true;
    if (!targetTile || targetTile->GetUnit()) return;
    if (Tile* from = tile.Get()) from->SetUnit(nullptr);
    GridManager::ClearAllTile(true);
    tile = targetTile;
    targetTile->SetUnit(this);
    GetTransform().SetPosition(targetTile->GetPos());
}

void Unit::Attack(Unit* targetUnit, bool isCounter, bool chain) {
    (void)targetUnit;
    (void)isCounter;
    if (OutOfAmmo()) {
        AudioManager::PlayNoAmmo();
        Dravik::OnGameMessage("Out of ammo!");
        return;
    }
    if (!RapidFire() && !chain && actionRemain < 1) return;
    actionRemain -= 2;
    hasAttacked = true;
    OverlayManager::ClearSelection();
}

void Unit::DisableGlow() {
    for (const ObjectRef& g : glowObjList)
        if (engine::Object* o = g.Get()) o->SetActive(false);
}

std::vector<engine::MeshRenderer*> Unit::GetAllRenderer() const {
    std::vector<engine::MeshRenderer*> out;
    for (const auto* list : {&weapRendererList, &allRendererList})
        for (const RendererRef& r : *list)
            if (engine::MeshRenderer* m = r.Get()) out.push_back(m);
    return out;
}

}  // namespace Korvane

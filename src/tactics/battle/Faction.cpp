/*
 * Manages one side's units and deploy area: spawning from recipes, turn starts, selection and
 * removal. Around a grid rebuild, RecordSpawnTilePos must run before the old tiles go and
 * SetStartingTileListBaseOnPos once the new ones exist. selectedUnitID is a position in
 * allUnitList, so a removal has to keep it in step.
 */
#include "tactics/battle/Faction.h"

#include "tactics/battle/FactionManager.h"
#include "tactics/battle/GameControl.h"
#include "tactics/grid/GridManager.h"
#include "tactics/grid/Tile.h"
#include "tactics/units/Unit.h"

#include "platform/Object.h"

#include <algorithm>

namespace Korvane {

void Faction::NewTurn(bool processUnit) {
    selectedUnitID = -1;
    movedUnitList = {};
    if (!processUnit) return;
    // Walks a copy, so a unit that leaves allUnitList during its own NewTurn does not upset the
    // loop.
    for (const auto& ref : std::vector<engine::Ref<Unit>>(allUnitList))
        if (Unit* u = ref.Get()) u->NewTurn();
}

bool Faction::SelectFirstAvailableUnit() {
    for (std::size_t i = 0; i < allUnitList.size(); ++i) {
        Unit* u = allUnitList[i].Get();
        // A unit on its way out (its retreat still running) is no longer selectable.
        if (!u || u->HasLeftBattle() || u->IsAllActionCompleted()) continue;
        selectedUnitID = static_cast<std::int32_t>(i);
        GameControl::SelectUnit(u, false);
        return true;
    }
    GameControl::ClearSelectedUnit();
    return false;
}

void Faction::RemoveUnit(Unit* unit) {
    for (std::size_t i = 0; i < allUnitList.size(); ++i) {
        if (allUnitList[i].Get() != unit) continue;
        // Compared before the erase: with position 2 selected, removing position 0 gives 1;
        // removing position 0 while it is selected gives -1, no selection.
        if (selectedUnitID >= static_cast<std::int32_t>(i)) selectedUnitID -= 1;
        allUnitList.erase(allUnitList.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

void Faction::Spawn() {
    if (!allUnitList.empty()) ClearUnit();
    for (FactionSpawnInfo& info : spawnInfoList)
        for (const auto& u : info.Spawn(ID)) allUnitList.push_back(u);
}

void Faction::ClearUnit() {
    for (const auto& u : allUnitList)
        if (Unit* p = u.Get()) engine::Object::DestroyNow(&p->GetObject());
    allUnitList = {};
}

void Faction::RecordSpawnTilePos() {
    for (FactionSpawnInfo& info : spawnInfoList) info.RecordSpawnTilePos();
    // An area authored as positions, not yet laid on a grid, keeps them.
    if (deployableTileList.empty()) return;
    // Positions outlast the old tiles, whose references would be of no use on a new grid; tiles
    // already gone are skipped.
    deployTilePosList.clear();
    for (const auto& t : deployableTileList)
        if (const Tile* p = t.Get()) deployTilePosList.push_back(p->GetPos());
    deployableTileList.clear();
}

void Faction::SetStartingTileListBaseOnPos(float size) {
    for (FactionSpawnInfo& info : spawnInfoList) info.SetStartingTileListBaseOnPos(size, ID);
    // Each tile found is also marked with this faction's ID, and the positions are used up
    // afterwards.
    deployableTileList = FactionSpawnInfo::TilesNear(deployTilePosList, size,
                                                     [this](Tile& t) { t.deployAreaID = ID; });
    deployTilePosList.clear();
}

}  // namespace Korvane

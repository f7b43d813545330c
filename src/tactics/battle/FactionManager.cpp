#include "tactics/battle/FactionManager.h"

#include "core/KVCrewManager.h"
#include "core/KVUnitManager.h"
#include "core/PerkIconDB.h"
#include "tactics/battle/Dravik.h"
#include "tactics/battle/GameControl.h"
#include "tactics/grid/GridManager.h"
#include "tactics/grid/Tile.h"
#include "tactics/units/Unit.h"

#include "platform/Object.h"

#include <glm/geometric.hpp>

#include <algorithm>

#include "platform/Reset.h"

namespace Korvane {

engine::Ref<FactionManager> FactionManager::instance;

KORVANE_REGISTER_RESET(FactionManager) {
    FactionManager::instance = nullptr;
}

void FactionManager::Init() {
    instance = this;
    selectedFactionIdx = -1;
}

bool FactionManager::SettingHostileIcon() {
    return false;
}

void FactionManager::SetupFaction() {}

void FactionManager::EndTurn_FactionPerTurn() {
    FactionManager* self = instance.Get();
    if (!self || self->factionList.empty()) return;
    const auto count = static_cast<std::int32_t>(self->factionList.size());
    self->selectedFactionIdx = (self->selectedFactionIdx + 1) % count;
    if (self->selectedFactionIdx < 0) self->selectedFactionIdx = 0;
}

bool FactionManager::IsPlayerTurn() {
    const FactionManager* self = instance.Get();
    if (!self || self->selectedFactionIdx < 0 ||
        self->selectedFactionIdx >= static_cast<std::int32_t>(self->factionList.size()))
        return false;
    return self->factionList[static_cast<std::size_t>(self->selectedFactionIdx)].isPlayerFaction;
}

std::int32_t FactionManager::GetSelectedFactionID() {
    const FactionManager* self = instance.Get();
    if (!self || self->selectedFactionIdx < 0 ||
        self->selectedFactionIdx >= static_cast<std::int32_t>(self->factionList.size()))
        return -1;
    return self->factionList[static_cast<std::size_t>(self->selectedFactionIdx)].ID;
}

std::int32_t FactionManager::GetTotalFactionCount() {
    const FactionManager* self = instance.Get();
    return self ? static_cast<std::int32_t>(self->factionList.size()) : 0;
}

std::int32_t FactionManager::GetTotalUnitCount() {
    return 0;
}

std::vector<Faction> FactionManager::GetFactionList() {
    const FactionManager* self = instance.Get();
    return self ? self->factionList : std::vector<Faction>{};
}

glm::vec3 FactionManager::GetAveragePosOfUnits(const std::vector<Unit*>& units) {
    glm::vec3 sum(0.0f);
    std::int32_t count = 0;
    for (const Unit* u : units) {
        if (!u || !u->tile) continue;
        sum += u->tile->GetPos();
        ++count;
    }
    return count > 0 ? sum / static_cast<float>(count) : sum;
}

std::vector<Unit*> FactionManager::GetAllPlayerUnits() {
    std::vector<Unit*> out;
    const FactionManager* self = instance.Get();
    if (!self) return out;
    for (const Faction& f : self->factionList) {
        if (!f.isPlayerFaction) continue;
        for (const auto& u : f.allUnitList)
            if (Unit* p = u.Get()) out.push_back(p);
        break;
    }
    return out;
}

std::vector<Unit*> FactionManager::GetAllHostileUnit(std::int32_t factionID) {
    std::vector<Unit*> out;
    const FactionManager* self = instance.Get();
    if (!self) return out;
    for (const Faction& f : self->factionList) {
        if (f.ID == factionID) continue;
        for (const auto& u : f.allUnitList)
            if (Unit* p = u.Get()) out.push_back(p);
    }
    return out;
}

std::vector<Unit*> FactionManager::GetAllUnit() {
    std::vector<Unit*> out;
    if (const FactionManager* self = instance.Get())
        for (const auto& u : self->allUnitList)
            if (Unit* p = u.Get()) out.push_back(p);
    return out;
}

std::vector<Unit*> FactionManager::GetAllUnitsOfFaction(std::int32_t factionID) {
    std::vector<Unit*> out;
    if (const FactionManager* self = instance.Get())
        for (const Faction& f : self->factionList)
            if (f.ID == factionID)
                for (const auto& u : f.allUnitList)
                    if (Unit* p = u.Get()) out.push_back(p);
    return out;
}

Unit* FactionManager::GetUnitWithInstanceID(std::int32_t id) {
    for (Unit* u : GetAllUnit())
        if (u->instanceID == id) return u;
    return nullptr;
}

std::int32_t FactionManager::GetAllHostileUnitCount(std::int32_t /*factionID*/) {
    const FactionManager* self = instance.Get();
    if (!self) return 1;
    for (const Faction& f : self->factionList)
        if (!f.isPlayerFaction) {
            std::int32_t n = 0;
            for (const auto& u : f.allUnitList)
                if (u) ++n;
            return n;
        }
    return 0;
}

std::int32_t FactionManager::GetPlayerUnitCount() {
    return static_cast<std::int32_t>(GetAllPlayerUnits().size());
}

void FactionManager::InsertUnit(Unit* unit, std::int32_t factionID) {
    FactionManager* self = instance.Get();
    if (!self || !unit) return;
    for (Faction& f : self->factionList)
        if (f.ID == factionID) f.allUnitList.emplace_back(unit);
    self->allUnitList.emplace_back(unit);
    Dravik::OnNewUnit(unit);
}

void FactionManager::OnUnitDestroyed(Unit* unit, bool isRetreat) {
    FactionManager* self = instance.Get();
    if (!self || !unit) return;
    if (!isRetreat)
        if (const auto mech = unit->GetKVUnit()) KVUnitManager::UnitDestroyed(mech);
    const auto same = [unit](const engine::Ref<Unit>& u) { return u.Get() == unit; };
    std::erase_if(self->allUnitList, same);
    for (Faction& f : self->factionList) {
        if (isRetreat && f.ID == unit->factionID &&
            std::any_of(f.allUnitList.begin(), f.allUnitList.end(), same))
            f.retreatedUnitList.emplace_back(unit);
        std::erase_if(f.allUnitList, same);
    }
}

bool FactionManager::SelectNextUnitInFaction_Free() {
    FactionManager* self = instance.Get();
    if (!self || !IsPlayerTurn()) return false;
    const Faction& f = self->factionList[static_cast<std::size_t>(self->selectedFactionIdx)];
    for (const auto& u : f.allUnitList)
        if (Unit* p = u.Get(); p && !p->HasLeftBattle() && !p->IsAllActionCompleted()) {
            GameControl::SelectUnit(p, false);
            return true;
        }
    GameControl::ClearSelectedUnit();
    return false;
}

void FactionManager::UpdateHostileUnitTriggerStatus(Unit* unit, bool /*enableRand*/) {
    const FactionManager* self = instance.Get();
    if (!self || !unit || !unit->tile) return;
    const bool hasAIInGame = std::any_of(self->factionList.begin(), self->factionList.end(),
                                         [](const Faction& f) { return !f.isPlayerFaction; });
    if (!hasAIInGame) return;
    for (Unit* h : GetAllHostileUnit(unit->factionID))
        if (!h->trigger && h->tile &&
            GridManager::GetDistance(h->tile.Get(), unit->tile.Get(), false) < 7)
            h->trigger = true;
}

void FactionManager::ActivateRetaliation() {
    FactionManager* self = instance.Get();
    if (!self || self->retaliationActivated) return;
    self->retaliationActivated = true;
    const std::int32_t bonus = KVCrewManager::GetRetaliationBonus();
    for (Unit* u : GetAllPlayerUnits()) {
        KVEffect eff("Retaliation", "Attack is increased by " + std::to_string(bonus),
                     PerkIconDB::GetIcon(_CPerkType::Retaliation), 99, false);
        eff.attackModifier = static_cast<float>(bonus);
        u->ApplyEffect(eff);
    }
}

void FactionManager::ClearUnit() {
    if (FactionManager* self = instance.Get())
        for (Faction& f : self->factionList) f.ClearUnit();
}

void FactionManager::RecordSpawnTilePos() {
    if (FactionManager* self = instance.Get())
        for (Faction& f : self->factionList) f.RecordSpawnTilePos();
}

void FactionManager::SetStartingTileListBaseOnPos(float tileSize) {
    if (FactionManager* self = instance.Get())
        for (Faction& f : self->factionList) f.SetStartingTileListBaseOnPos(tileSize);
}

void FactionManager::GenerateUnit() {}

void Faction::ClearUnit() {
    for (const auto& u : allUnitList)
        if (Unit* p = u.Get()) engine::Object::DestroyNow(&p->GetObject());
    allUnitList.clear();
}

void Faction::RecordSpawnTilePos() {
    // An area authored as positions, not yet laid on a grid, keeps them.
    if (deployableTileList.empty()) return;
    deployTilePosList.clear();
    for (const auto& t : deployableTileList)
        if (const Tile* p = t.Get()) deployTilePosList.push_back(p->GetPos());
    deployableTileList.clear();
}

void Faction::SetStartingTileListBaseOnPos(float size) {
    deployableTileList.clear();
    for (const glm::vec3& pos : deployTilePosList)
        for (Tile* t : GridManager::GetTileList()) {
            if (glm::distance(t->GetPos(), pos) >= size * 0.5f) continue;
            if (std::find(deployableTileList.begin(), deployableTileList.end(), t) !=
                deployableTileList.end())
                continue;
            deployableTileList.emplace_back(t);
            t->deployAreaID = ID;
        }
    deployTilePosList.clear();
}

void FactionManager::GameOver() {
    // The last player side hands over its survivors and its retreated units; with no player
    // side left (its last unit died) the roster gets two empty lists.
    if (const FactionManager* self = instance.Get())
        for (auto it = self->factionList.rbegin(); it != self->factionList.rend(); ++it)
            if (it->isPlayerFaction) {
                KVUnitManager::SetBattleEndUnitList(it->allUnitList, it->retreatedUnitList);
                return;
            }
    KVUnitManager::SetBattleEndUnitList({}, {});
}

}  // namespace Korvane

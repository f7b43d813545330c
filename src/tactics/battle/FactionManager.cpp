#include "tactics/battle/FactionManager.h"

#include "core/KVUnitManager.h"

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

void FactionManager::GameOver() {
    KVUnitManager::SetBattleEndUnitList({}, {});
}

}  // namespace Korvane

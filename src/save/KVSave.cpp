#include "save/KVSave.h"

#include "core/KVUnit.h"
#include "core/KVUnitManager.h"
#include "core/MainControl.h"
#include "save/SaveLoad.h"
#include "tactics/battle/Dravik.h"

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Reset.h"
#include "platform/Settings.h"

#include <string>

namespace Korvane {

std::int32_t KVSave::currentSlot = 0;

KORVANE_REGISTER_RESET(KVSave) {
    KVSave::currentSlot = 0;
}

void KVSave::Save() {
    const std::int32_t slot = MainControl::IronMan() ? currentSlot : 0;
    currentSlot = slot;
    SaveLoad::Save(slot);
    engine::Log::Warning("Auto Save...   slot-" + std::to_string(slot));
}

void KVSave::SaveBattle() {
    Save();
    engine::Log::Info("battle saved " + std::to_string(engine::Random::Range(0, 10000)));
}

void KVSave::Load(std::int32_t loadSlotIdx) {
    engine::Log::Info("loading slot-" + std::to_string(loadSlotIdx));
    currentSlot = loadSlotIdx;
    SaveLoad::Load(loadSlotIdx);
}

namespace {

std::string MechKnownKey(std::int32_t id) {
    return "KV_Unit_" + std::to_string(id) + "_Known";
}

}  // namespace

void KVSave::SaveMechProgress() {
    for (const auto& mech : KVUnitManager::GetTemplateUnitList())
        engine::Settings::SetInt(MechKnownKey(mech->ID), mech->discovered ? 1 : 0);
}

void KVSave::LoadMechProgress() {
    for (const auto& mech : KVUnitManager::GetTemplateUnitList())
        mech->discovered = engine::Settings::GetInt(MechKnownKey(mech->ID), 0) > 0;
}

void KVSave::LoadAnimationSpeed() {
    const std::int32_t stored = engine::Settings::GetInt("AniSpd", 0);
    // The settings file can be edited by hand; a speed the game does not have plays normally.
    if (stored < 0 || stored > 2) {
        engine::Log::Warning("stored animation speed " + std::to_string(stored) +
                             " is not 0, 1 or 2; normal speed is used");
        Dravik::animationSpeed = 0;
        return;
    }
    Dravik::animationSpeed = stored;
}

void KVSave::LoadConfirmOrder() {
    Dravik::SetConfirmOrder(engine::Settings::GetInt("ConfirmOrder", 0) > 0);
}

void KVSave::LoadUnitManager() {
    SaveLoad::LoadUnitManager();
}

void KVSave::LoadWorkshop() {
    SaveLoad::LoadWorkshop();
}

void KVSave::LoadCrew() {
    SaveLoad::LoadCrew();
}

std::int32_t KVSave::LoadTurnCount() {
    return SaveLoad::LoadTurnCount();
}

std::vector<engine::Ref<Unit>> KVSave::LoadBattleUnit() {
    return SaveLoad::LoadBattleUnit();
}

}  // namespace Korvane

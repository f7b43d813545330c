#include "save/KVSave.h"

#include "core/KVShop.h"
#include "core/KVUnit.h"
#include "core/KVUnitManager.h"
#include "core/MainControl.h"
#include "save/KVSaveData.h"
#include "save/SaveLoad.h"
#include "starmap/SMControl.h"
#include "starmap/SMFloatingObject.h"
#include "starmap/SMFreeRoamRadar.h"
#include "starmap/SMGenerator.h"
#include "starmap/SMLocation.h"
#include "tactics/battle/Dravik.h"

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Reset.h"
#include "platform/Settings.h"

#include <algorithm>
#include <memory>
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

void KVSave::ClearAllProgress() {
    SaveLoad::ClearAllProgress();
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

// ---- The star map ---------------------------------------------------------------------------

std::optional<engine::Random::State> KVSave::GetSMRandSeed() {
    const KVSaveData* record = SaveLoad::ValidData();
    if (!record || !record->SM_RandSeed) return std::nullopt;
    auto state = engine::Random::ParseState(*record->SM_RandSeed);
    if (!state) engine::Log::Warning("KVSave: the saved map random state is not readable");
    return state;
}

void KVSave::LoadShop() {
    const KVSaveData* record = SaveLoad::ValidData();
    if (!record) return;
    KVShop::itemSold = record->S_ItemSold;
    KVShop::creditsSpent = record->S_CreditsSpent;
    for (const auto& saved : record->S_ShopList) {
        auto shop = std::make_shared<KVShop>(saved.supplies, saved.parts, saved.type, false);
        shop->SetBaseCostMultiplier(saved.costMul);
        SMControl::SetShop(saved.locID, shop);
    }
}

namespace {
using SMFContainer = KVSaveData::SMFContainer;

// One saved floating object, spawned without its set-up routine and given its saved state.
SMFloatingObject* RestoreFloating(SMGenerator& gen, const engine::Blueprint& blueprint,
                                  const SMFContainer& saved, engine::Transform* parent) {
    SMFloatingObject* obj = gen.SpawnFloatingObject(blueprint, glm::vec3(0.0f), parent, false);
    if (!obj) return nullptr;
    obj->objName = saved.name.value_or("");
    obj->fac = saved.fac;
    obj->speed = saved.speed;
    obj->investigated = saved.investigated;
    obj->SetPos({saved.posX, saved.posY, saved.posZ});
    obj->SetDestination(nullptr, {saved.destX, saved.destY, saved.destZ});
    if (saved.visible) {
        obj->GetObject().SetLayerRecursively(SMFreeRoamRadar::kShownLayer);
        if (obj->alwaysVisibleAfterFound) obj->alwaysVisible = true;
    }
    obj->envIndex = saved.envIdx;
    obj->SetQuest(saved.qEncID, false);
    obj->hostileToPlayer = saved.hostileToPlayer;
    obj->hostileToCivilian = saved.hostileToCivilian;
    obj->enableReset = saved.enableReset;
    obj->engaged = saved.engaged;
    if (saved.destroyed) {
        if (obj->enableReset) {
            SMControl::RestartFloatingObject(obj, 5.0f);
        } else {
            obj->destroyed = true;
            obj->SetActive(false);
        }
    }
    return obj;
}

SMControl::FloatingList RestoreList(SMGenerator& gen, const engine::Blueprint& blueprint,
                                    const std::vector<SMFContainer>& saved,
                                    engine::Transform* parent) {
    SMControl::FloatingList list;
    for (const auto& s : saved)
        if (SMFloatingObject* obj = RestoreFloating(gen, blueprint, s, parent))
            list.emplace_back(obj);
    return list;
}
}  // namespace

void KVSave::LoadSMFObj(engine::Transform* parent) {
    const KVSaveData* record = SaveLoad::ValidData();
    SMGenerator* gen = SMGenerator::instance.Get();
    if (!record || !gen) return;
    // Saved state goes to the locations that exist; a record with more or fewer locations
    // than the rebuilt sector (an edited or foreign save) is logged and matched by position.
    const auto& locations = SMControl::GetLocationList();
    if (record->SM_LocationList.size() != locations.size())
        engine::Log::Warning("KVSave: the saved sector has " +
                             std::to_string(record->SM_LocationList.size()) +
                             " locations, the rebuilt one " + std::to_string(locations.size()));
    const std::size_t n = std::min(record->SM_LocationList.size(), locations.size());
    for (std::size_t i = 0; i < n; ++i) {
        SMLocation* loc = locations[i].Get();
        if (!loc) continue;
        const auto& saved = record->SM_LocationList[i];
        loc->SetInvestigated(saved.investigated);
        loc->jobRewardType = saved.jobRewardType;
        loc->jobRewardValue = saved.jobRewardValue;
        loc->SetJob(saved.jobEncID);
        loc->SetQuest(saved.questEncID, false);
    }
    SMControl::SetCivillianList(
        RestoreList(*gen, gen->civillianTemplate, record->SM_CivilianList, parent));
    SMControl::SetHostileList(
        RestoreList(*gen, gen->hostileTemplate, record->SM_HostileList, parent));
    SMControl::SetPoiList(RestoreList(*gen, gen->poiTemplate, record->SM_PoiList, parent));
    SMControl::SetDistressList(
        RestoreList(*gen, gen->distressTemplate, record->SM_DistressList, parent));
    // An engagement in progress starts its wait anew (half length) with the parties restored
    // above; an index outside their lists leaves that party out.
    const auto& points = SMControl::GetDistressList();
    for (std::size_t i = 0; i < points.size() && i < record->SM_DistressList.size(); ++i) {
        const SMFContainer& saved = record->SM_DistressList[i];
        SMFloatingObject* point = points[i].Get();
        if (!point || !saved.engaged) continue;
        point->EngageRoutine(SMControl::GetHostile(saved.engagedHosIdx),
                             SMControl::GetCivilian(saved.engagedCivIdx), true);
    }
    if (record->SM_Hunter) {
        SMControl::hunterSquadron =
            RestoreFloating(*gen, gen->hunterTemplate, *record->SM_Hunter, nullptr);
        SMControl::hunterFac = record->SM_HunterFac;
    }
}

void KVSave::LoadSMPlayer() {
    const KVSaveData* record = SaveLoad::ValidData();
    if (!record) return;
    const glm::vec3 ship(record->SM_PlayerPos_X, record->SM_PlayerPos_Y, record->SM_PlayerPos_Z);
    SMControl::SetPlayerPos(ship);
    SMControl::SetReached(record->SM_DestReached);
    if (record->SM_HasCurSmObj)
        SMControl::SetCurSmo(record->SM_CurSmObjType, record->SM_CurSmObjID);
    if (record->SM_HasDestObj) SMControl::SetDestT(record->SM_DestObjType, record->SM_DestObjID);
    SMControl::SetDestPoint(
        record->SM_DestReached
            ? ship
            : glm::vec3(record->SM_DestPos_X, record->SM_DestPos_Y, record->SM_DestPos_Z));
}

}  // namespace Korvane

#include "starmap/SMObject.h"

#include "encounters/BattleGenerator.h"
#include "encounters/ENC_Civillian.h"
#include "encounters/ENC_Hostile_Engaged.h"
#include "encounters/ENC_Hostile_Investigate.h"
#include "encounters/ENC_Job.h"
#include "encounters/ENC_Location.h"
#include "encounters/ENC_POI.h"
#include "encounters/EncManager.h"
#include "quests/framework/QuestManager.h"
#include "starmap/SMControl.h"
#include "starmap/SMFloatingObject.h"
#include "tactics/battle/BattleEnvDB.h"

#include "platform/Log.h"
#include "platform/Random.h"

namespace Korvane {

void SMObject::OnCreate() {
    thisT = &GetTransform();
    thisObj = &GetObject();
}

void SMObject::OnStart() {
    // A location's battle site is drawn on its first frame, also when a saved sector is
    // rebuilt: the save keeps no environment for locations.
    SetupEnvIndex();
}

void SMObject::OnPointerEnter3D() {
    SMControl::OnCursorEnterSMObject(this);
}

void SMObject::OnPointerExit3D() {
    SMControl::OnCursorExitSMObject(this);
}

glm::vec3 SMObject::GetPos() const {
    if (const engine::Transform* t = thisT.Get()) return t->Position();
    return GetTransform().Position();
}

void SMObject::SetPos(const glm::vec3& newPos) {
    GetTransform().SetPosition(newPos);
}

bool SMObject::IsActive() const {
    return GetObject().ActiveInHierarchy();
}

void SMObject::SetActive(bool flag) {
    engine::Object* obj = thisObj.Get();
    if (!obj) {
        engine::Log::Warning("SMObject.SetActive: the map object has no scene object");
        return;
    }
    obj->SetActive(flag);
}

void SMObject::Destroy() {
    engine::Object::Destroy(&GetObject());
}

void SMObject::SetupEnvIndex() {
    const std::int32_t count =
        IsFloatingObject() ? BattleEnvDB::GetEncSpaceCount() : BattleEnvDB::GetEncGroundCount();
    envIndex = engine::Random::Range(0, count);
}

void SMObject::SetupFacIndex() {
    engine::Log::Info("SetupFacIndex");
    fac = BattleGenerator::GetFactionIdx(_Fac::Rand);
}

engine::Object* SMObject::NewMarker(const engine::Blueprint& blueprint) {
    if (!blueprint) return nullptr;
    return &engine::Object::Instantiate(blueprint, GetPos(), glm::quat(1, 0, 0, 0),
                                        &GetTransform());
}

void SMObject::SetJob(std::int32_t eID) {
    if (eID < 0) return;
    jobEncID = eID;
    // The reward is drawn once for the life of the object: a job marked again (declined and
    // re-offered, or restored from a save) keeps what it first promised.
    if (jobRewardType < 0) {
        jobRewardType = ENC_Job::GetRewardType();
        jobRewardValue = ENC_Job::GetRewardValue(jobRewardType);
    }
    if (!encIndicator)
        if (SMControl* c = SMControl::GetInstance()) encIndicator = NewMarker(c->GetEncIndicator());
}

bool SMObject::LaunchJob() {
    if (jobEncID < 0) return false;
    ENC_Job::rewardType = jobRewardType;
    ENC_Job::rewardValue = jobRewardValue;
    EncManager::OnNormalEncounter(jobEncID);
    jobEncID = -1;
    if (engine::Object* marker = encIndicator.Get()) engine::Object::Destroy(marker);
    encIndicator = nullptr;
    return true;
}

void SMObject::SetQuest(std::int32_t encID, bool triggerViaInvestigate) {
    if (encID < 0) return;
    hideQuest = triggerViaInvestigate;
    questEncID = encID;
    if (hideQuest || questIndicator) return;
    if (SMControl* c = SMControl::GetInstance()) {
        questIndicator = NewMarker(c->GetQuestIndicator());
        // A marker over a hidden floating object hides with it.
        if (engine::Object* marker = questIndicator.Get())
            marker->SetLayerRecursively(GetObject().Layer());
    }
}

bool SMObject::LaunchQuest() {
    if (questEncID < 0) return false;
    QuestManager::OnQuest(questEncID);
    ClearQuest();
    return true;
}

void SMObject::ClearQuest() {
    hideQuest = false;
    questEncID = -1;
    if (engine::Object* marker = questIndicator.Get()) engine::Object::Destroy(marker);
    questIndicator = nullptr;
}

void SMObject::Investigate() {
    // A convoy or fleet caught in an engagement leads to the distress point that holds it.
    // The chain is short (fleet or convoy to its distress point); the bound keeps a damaged
    // chain from looping.
    SMObject* o = this;
    for (int step = 0; step < 8; ++step) {
        SMObject* next = o->GetEngagedObj();
        if (!next || next == o) break;
        o = next;
    }
    if (o != this) {
        o->Investigate();
        return;
    }
    if (IsEngaged()) {
        EncManager::OnNormalEncounter(ENC_Hostile_Engaged::GetID());
        return;
    }
    if (questEncID >= 0 && hideQuest) {
        LaunchQuest();
        return;
    }
    if (investigated) {
        if (IsLocation()) {
            EncManager::OnNormalEncounter(ENC_Location::GetID());
        } else if (IsCiv()) {
            EncManager::currentCivilianSMObjIdx = SMControl::GetCivilianIndex(GetFloatingObject());
            EncManager::OnNormalEncounter(ENC_Civillian::GetID());
        } else if (IsHostile()) {
            GetFloatingObject()->LaunchEncounter(ENC_Hostile_Investigate::GetID(), false);
        }
        return;
    }
    investigated = true;
    const std::int32_t id = FirstVisitEncounter();
    if (id >= 0) EncManager::OnNormalEncounter(id);
    // The encounter is opened first; its window shows after the point is gone.
    if (IsPOI()) {
        SMControl::RemovePOIItem(GetFloatingObject());
    } else if (IsDistress() && !IsEngaged()) {
        SMControl::RemoveDistressItem(GetFloatingObject());
    }
}

std::int32_t SMObject::FirstVisitEncounter() {
    switch (type) {
        case _SMObjType::location: {
            const std::int32_t id = EncManager::GetRandomLocEncIdx();
            return id < 0 ? ENC_Location::GetID() : id;
        }
        case _SMObjType::poi: {
            const std::int32_t id = EncManager::GetRandomPOIEncIdx();
            return id < 0 ? ENC_POI::GetID() : id;
        }
        case _SMObjType::civic: {
            const std::int32_t id = EncManager::GetRandomCivEncIdx();
            if (id >= 0) return id;
            EncManager::currentCivilianSMObjIdx = SMControl::GetCivilianIndex(GetFloatingObject());
            return ENC_Civillian::GetID();
        }
        case _SMObjType::hostile:
            EncManager::currentHostileSMObjIdx = SMControl::GetHostileIndex(GetFloatingObject());
            return ENC_Hostile_Investigate::GetID();
        case _SMObjType::distress:
            // No fallback: an empty distress pool opens nothing.
            return EncManager::GetRandomDistressEncIdx();
        case _SMObjType::hunter:
            // A hunter squadron reached before it makes contact has nothing to offer.
            return -1;
    }
    return -1;
}

}  // namespace Korvane

#include "save/KVSaveData.h"

#include "core/CrewDB.h"
#include "core/KVCrew.h"
#include "core/KVCrewManager.h"
#include "core/KVShop.h"
#include "core/KVUnit.h"
#include "core/KVUnitManager.h"
#include "core/KVUnitModule.h"
#include "core/KVUnitWeapon.h"
#include "core/KVWorkshop.h"
#include "core/MainControl.h"
#include "core/RscControl.h"
#include "core/TimeControl.h"
#include "core/WorkItem.h"
#include "encounters/ENC_Job.h"
#include "encounters/EncManager.h"
#include "encounters/Encounter.h"
#include "quests/framework/QuestManager.h"
#include "starmap/SMControl.h"
#include "starmap/SMFloatingObject.h"
#include "starmap/SMFreeRoamRadar.h"
#include "starmap/SMGenerator.h"
#include "starmap/SMLocation.h"
#include "tactics/battle/Collectible.h"
#include "tactics/battle/CollectibleManager.h"
#include "tactics/battle/FactionManager.h"
#include "tactics/battle/GameControl.h"
#include "tactics/battle/TurnControl.h"
#include "tactics/grid/GridManager.h"
#include "tactics/grid/Tile.h"
#include "tactics/units/KVAbility.h"
#include "tactics/units/KVEffect.h"
#include "tactics/units/Unit.h"

#include "platform/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace Korvane {

KVSaveData::KVSaveData(bool valid) {
    if (!valid) return;
    KV_SaveValid = true;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    KV_SaveTime = FormatSaveTime(local);
    SyncBasic();
    SyncQuestManager();
    SyncEncManager();
    SyncStarmap();
    SyncShop();
    SyncCrew();
    SyncUnitManager();
    SyncWorkShop();
    SyncBattle();
}

std::string KVSaveData::FormatSaveTime(const std::tm& local) {
    // The 12-hour clock reads 12 for the hours 0 and 12.
    const int hour12 = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
    char text[64];
    std::snprintf(text, sizeof text, "%02d:%02d, %02d/%02d/%04d", hour12, local.tm_min,
                  local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
    return text;
}

std::string KVSaveData::GetSavebaseInfo() const {
    return std::string("<B>") + (KV_Difficulty != 0 ? "Normal" : "Easy") + "</B>, <I>" +
           KV_SaveTime.value_or("") + "</I>";
}

KVSaveData::CrewContainer::CrewContainer(const std::shared_ptr<KVCrew>& crew)
    : ID(crew->ID),
      sex(crew->sex),
      iconID(crew->iconID),
      name(crew->name),
      nav(crew->navigation),
      log(crew->logistic),
      eng(crew->engineering),
      com(crew->combat),
      cachedPerkList(crew->cachedPerkList),
      exp(crew->exp),
      perkCounter(crew->gainPerkCounter),
      perkLimit(crew->perkLimit),
      trainLevel(crew->trainingLevel),
      isLeader(crew->isLeader),
      assignment(static_cast<std::int32_t>(crew->assignment)),
      assignmentIdx(KVCrewManager::GetCrewAssignmentIndex(crew)) {
    for (const KVCrewPerk& perk : crew->perkList) perkIDList.push_back(perk.ID);
}

KVSaveData::KVUnitContainer::KVUnitContainer(const std::shared_ptr<KVUnit>& unit) {
    if (!unit) {
        ID = -1;
        return;
    }
    ID = unit->ID;
    name = unit->name;
    status = unit->status;
    hull = unit->hull;
    attack = unit->attack;
    defend = unit->defend;
    power = unit->power;
    pLevel = unit->powerLevel;
    colorT = static_cast<std::int32_t>(unit->paintJob);
    color1 = unit->color1;
    color2 = unit->color2;
    weaponID = unit->weapon ? unit->weapon->ID : -1;
    for (const auto& module : unit->moduleList) modIDList.push_back(module ? module->ID : -1);
}

KVSaveData::WorkItemContainer KVSaveData::WorkItemContainer::Of(const WorkItem& item) {
    return {item.duration, item.durationT, item.type, item.tier, item.index};
}

namespace {
// A generator state in the stored text form, the four words as signed numbers.
std::string StateText(const engine::Random::State& state) {
    std::string text = "{";
    for (std::size_t i = 0; i < state.size(); ++i) {
        if (i > 0) text += ",";
        text +=
            "\"s" + std::to_string(i) + "\":" + std::to_string(static_cast<std::int32_t>(state[i]));
    }
    return text + "}";
}
}  // namespace

KVSaveData::ShopContainer KVSaveData::ShopContainer::Of(const KVShop& shop, std::int32_t lID) {
    ShopContainer c;
    c.locID = lID;
    c.type = static_cast<std::int32_t>(shop.type);
    c.costMul = shop.costMultiplier;
    c.supplies = shop.supplies;
    c.parts = shop.parts;
    for (const auto& item : shop.GetItemList())
        if (item) c.itemIDList.push_back(item->GetID());
    return c;
}

KVSaveData::LocationContainer KVSaveData::LocationContainer::Of(const SMLocation& loc) {
    return {loc.investigated, loc.jobEncID, loc.questEncID, loc.jobRewardType, loc.jobRewardValue};
}

void KVSaveData::LocationContainer::Load(SMLocation& loc) const {
    loc.SetInvestigated(investigated);
    loc.jobRewardType = jobRewardType;
    loc.jobRewardValue = jobRewardValue;
    loc.SetJob(jobEncID);
    loc.SetQuest(questEncID, false);
}

KVSaveData::SMFContainer KVSaveData::SMFContainer::Of(const SMFloatingObject& obj) {
    SMFContainer c;
    c.name = obj.objName;
    c.fac = obj.fac;
    c.speed = obj.speed;
    c.investigated = obj.investigated;
    const glm::vec3 pos = obj.GetPos();
    c.posX = pos.x;
    c.posY = pos.y;
    c.posZ = pos.z;
    const glm::vec3 dest = obj.GetDestPos();
    c.destX = dest.x;
    c.destY = dest.y;
    c.destZ = dest.z;
    c.visible = obj.GetObject().Layer() == SMFreeRoamRadar::kShownLayer;
    c.envIdx = obj.envIndex;
    c.qEncID = obj.questEncID;
    c.hostileToPlayer = obj.hostileToPlayer;
    c.hostileToCivilian = obj.hostileToCivilian;
    c.enableReset = obj.enableReset;
    c.destroyed = obj.IsActive() || obj.enableReset ? false : obj.destroyed;
    c.engaged = obj.engaged;
    if (obj.engaged) {
        c.engagedHosIdx = SMControl::GetHostileIndex(obj.engagedHostile.Get());
        c.engagedCivIdx = SMControl::GetCivilianIndex(obj.engagedCiv.Get());
    }
    return c;
}

void KVSaveData::SMFContainer::Load(SMFloatingObject& obj) const {
    obj.objName = name.value_or("");
    obj.fac = fac;
    obj.speed = speed;
    obj.investigated = investigated;
    obj.SetPos({posX, posY, posZ});
    obj.SetDestination(nullptr, {destX, destY, destZ});
    obj.envIndex = envIdx;
    obj.SetQuest(qEncID, false);
    obj.hostileToPlayer = hostileToPlayer;
    obj.hostileToCivilian = hostileToCivilian;
    obj.enableReset = enableReset;
    obj.destroyed = destroyed;
    // A spawned object keeps its template's layer; one the radar had not found stays hidden.
    if (visible) {
        obj.GetObject().SetLayerRecursively(SMFreeRoamRadar::kShownLayer);
        if (obj.alwaysVisibleAfterFound) obj.alwaysVisible = true;
    } else {
        obj.GetObject().SetLayerRecursively(SMFreeRoamRadar::kHiddenLayer);
    }
    if (destroyed) {
        if (obj.enableReset) {
            SMControl::RestartFloatingObject(&obj, 5.0f);
        } else {
            obj.SetActive(false);
        }
    }
}

// ---- Restoring ------------------------------------------------------------------------------

void KVSaveData::Load() const {
    MainControl::SetDoubleAmmo(doubleAmmo);
    MainControl::SetDamageRoulette(damageRoulette);
    MainControl::SetRedFog(redfog);
    MainControl::SetHighStake(highStake);
    MainControl::SetBrandLoyalty(brandLoyalty);
    MainControl::SetLongVoyage(longVoyage);
    MainControl::SetMassDestruction(massDestruction);
    MainControl::SetPlayerFaction(KV_PlayerFac);
    MainControl::SetDifficulty(KV_Difficulty);
    MainControl::SetIronMan(KV_IronMan);
    MainControl::SetProgress(static_cast<float>(KV_Progress));
    MainControl::SetTotalBattleCount(KV_TotalBattle);
    MainControl::SetTotalBattleWonCount(KV_TotalBattleWon);
    MainControl::SetBattleWonCount(KV_BattleWon);
    TimeControl::SetTotalMin(TC_TotalMinute);
    TimeControl::SetMin(TC_Minute);
    TimeControl::SetHour(TC_Hour);
    TimeControl::SetDay(TC_Day);
    RscControl::ResetValue(RSC_Credits, RSC_Parts, RSC_Supplies);
    ENC_Job::rewardType = ENC_Job_RType;
    ENC_Job::rewardValue = ENC_Job_RValue;
    LoadQuestManager();
    LoadEncManager();
    LoadBattle();
}

namespace {
// Registry indices of a saved quest list; any outside the registry is dropped with a warning.
std::vector<std::int32_t> KnownQuests(const std::vector<std::int32_t>& saved, const char* list) {
    std::vector<std::int32_t> known;
    const auto size = static_cast<std::int32_t>(QuestManager::questList.size());
    for (const std::int32_t idx : saved) {
        if (idx >= 0 && idx < size) {
            known.push_back(idx);
        } else {
            engine::Log::Warning(std::string("save data: ") + list + " names quest " +
                                 std::to_string(idx) + ", which does not exist");
        }
    }
    return known;
}
}  // namespace

void KVSaveData::LoadQuestManager() const {
    QuestManager::generatingQuest = QM_Generating;
    if (QM_Generating) QuestManager::GenerateQuest();
    QuestManager::enableJump = QM_EnabledJump;
    QuestManager::questCompleted = QM_QuestCompleted;
    const auto registry = static_cast<std::int32_t>(QuestManager::questList.size());
    if (QM_QuestIndex >= registry) {
        engine::Log::Warning("save data: the active quest " + std::to_string(QM_QuestIndex) +
                             " does not exist");
    } else {
        QuestManager::SetQuestIndex(QM_QuestIndex);
        QuestManager::SetQuestProgressCached1(QM_QuestProgress1);
        QuestManager::SetQuestProgressCached2(QM_QuestProgress2);
    }
    for (const std::int32_t idx : KnownQuests(QM_AvaiQuestList, "the offer list"))
        QuestManager::AddAvailableQuest(idx);
    if (QM_QuestCount.size() != static_cast<std::size_t>(registry))
        engine::Log::Warning("save data: quest counts for " + std::to_string(QM_QuestCount.size()) +
                             " quests, the registry has " + std::to_string(registry));
    QuestManager::SetQuestCounts(QM_QuestCount);
    QuestManager::SetCompletedQuest(KnownQuests(QM_CompletedQuestList, "the completed list"));
    QuestManager::JoinFaction(QM_PlayerSide);
    QuestManager::firstTradeContract = QM_FirstTrad;
    QuestManager::introToFederation = QM_IntroFed;
    QuestManager::introToAlliance = QM_IntroAlli;
    QuestManager::requestToJoinFederation = QM_ReqJoinFed;
    QuestManager::requestToJoinAlliance = QM_ReqJoinAlli;
    QuestManager::passRevelation = QM_PassReveal;
    QuestManager::sideWithRidora = QM_SideRidora;
    QuestManager::federationContractCompleted = QM_FedCompleted;
    QuestManager::allianceContractCompleted = QM_AlliCompleted;
}

void KVSaveData::LoadEncManager() const {
    EncManager::hourSinceLastEnc = ENC_HourSinceLastEnc;
    GameControl::raidingCivilian = ENC_RaidingCiv;
    EncManager::lastRaidCounter = ENC_LastRaid;
    EncManager::civilianRaid = ENC_CivRaid;
    EncManager::pirateDestroyed = ENC_PirateDestroyed;
    EncManager::currentCivilianSMObjIdx = ENC_CurCivSMFObjIdx;
    EncManager::currentHostileSMObjIdx = ENC_CurHosSMFObjIdx;
    // Launch counts in registry order; a record of another length restores what both have.
    const std::size_t known = EncManager::encList.size();
    if (ENC_EncListCount.size() != known)
        engine::Log::Warning("saved encounter counts: " + std::to_string(ENC_EncListCount.size()) +
                             " for " + std::to_string(known) + " encounters");
    for (std::size_t i = 0; i < known && i < ENC_EncListCount.size(); ++i)
        EncManager::encList[i]->SetCount(std::max(0, ENC_EncListCount[i]));
}

void KVSaveData::LoadBattle() const {
    if (B_InBattle) {
        MainControl::SetInBattle();
        MainControl::SetPosBattleCallback(B_WinCallback, B_LoseCallback);
        EncManager::SetEncType(B_EncType);
        EncManager::SetCurrentEncID(B_EncID);
    } else {
        MainControl::ClearInBattle();
    }
    if (B_Started) MainControl::SetBattleStarted();
}

std::int32_t KVSaveData::LoadTurnCount() const {
    // No battle comes near a million rounds; an edited count beyond is read as that, so the
    // rounds still to count never pass the top of the range.
    constexpr std::int32_t kMaxTurns = 1000000;
    if (B_TurnCounter < 0 || B_TurnCounter > kMaxTurns) {
        const std::int32_t bounded = B_TurnCounter < 0 ? 0 : kMaxTurns;
        engine::Log::Warning("saved turn counter " + std::to_string(B_TurnCounter) + " read as " +
                             std::to_string(bounded));
        return bounded;
    }
    return B_TurnCounter;
}

void KVSaveData::LoadCrew() const {
    if (CM_CrewAssigned) KVCrewManager::SetCrewAssignFlag();
    KVCrewManager::SetCrewInTrainingIdx(CM_CrewInTraining);
    KVCrewManager::trainingDuration = CM_TrainingDur;
    KVCrewManager::trainingType = CM_TrainingType;
    KVCrewManager::SetCrewTrained(CM_CrewTrained);
    KVCrewManager::CrewList list;
    for (const CrewContainer& c : CM_CrewList) {
        auto crew = std::make_shared<KVCrew>();
        crew->ID = c.ID;
        crew->sex = c.sex;
        crew->name = c.name.value_or("");
        crew->iconID = c.iconID;
        crew->icon = CrewDB::GetCrewIcon(c.sex, c.iconID);
        crew->navigation = c.nav;
        crew->logistic = c.log;
        crew->engineering = c.eng;
        crew->combat = c.com;
        // A member holds at most four perks (the training check trims the rest), so a file
        // listing thousands makes no more than a few.
        const size_t perks = std::min<size_t>(c.perkIDList.size(), 8);
        for (size_t i = 0; i < perks; ++i) crew->perkList.emplace_back(c.perkIDList[i]);
        crew->cachedPerkList = c.cachedPerkList;
        crew->exp = c.exp;
        crew->gainPerkCounter = c.perkCounter;
        crew->perkLimit = c.perkLimit;
        crew->trainingLevel = c.trainLevel;
        crew->isLeader = c.isLeader;
        // An assignment outside the known ones (an edited file) leaves the member unassigned.
        const bool known = c.assignment >= static_cast<std::int32_t>(_CrewAssignment::None) &&
                           c.assignment <= static_cast<std::int32_t>(_CrewAssignment::Training);
        crew->assignment =
            known ? static_cast<_CrewAssignment>(c.assignment) : _CrewAssignment::None;
        if (known && c.assignment > 0 && c.assignmentIdx >= 0) {
            KVCrewManager::AssignCrew(crew, crew->assignment, c.assignmentIdx, false);
        }
        crew->VerifyTrainingLevel();
        list.push_back(std::move(crew));
    }
    KVCrewManager::SetCrewList(std::move(list));
    CrewDB::SetMUsedIconList(CM_UsedMPortrait);
    CrewDB::SetFUsedIconList(CM_UsedFPortrait);
    CrewDB::mUsedList = CM_UsedMName;
    CrewDB::fUsedList = CM_UsedFName;
}

namespace {

// Saved values come from a file the player can edit; each restore step below logs what it
// refuses to use.
void Refused(const std::string& what) {
    engine::Log::Warning("save data: " + what);
}

// A per-template list of the record against the catalogue it belongs to. A list of another
// length (a record of another build, or an edited one) is used as far as both reach.
template <class T>
std::size_t Matched(const std::vector<T>& list, std::size_t templates, const char* field) {
    if (list.size() != templates)
        Refused(std::string(field) + " holds " + std::to_string(list.size()) + " entries for " +
                std::to_string(templates) + " templates");
    return std::min(list.size(), templates);
}

// A saved item count: never below 0.
std::int32_t SavedCount(std::int32_t value, const char* field, std::size_t i) {
    if (value >= 0) return value;
    Refused(std::string(field) + "[" + std::to_string(i) +
            "] is negative: " + std::to_string(value));
    return 0;
}

// The flags and counts of a module or weapon catalogue. Stock never exceeds the total owned.
template <class Item>
void LoadCatalogue(const std::vector<std::shared_ptr<Item>>& templates,
                   const std::vector<bool>& known, const std::vector<bool>& schematic,
                   const std::vector<bool>& buildable, const std::vector<std::int32_t>& stock,
                   const std::vector<std::int32_t>& total, const char* kind) {
    const std::size_t n = templates.size();
    const std::string k(kind);
    const std::size_t nKnown = Matched(known, n, (k + " known list").c_str());
    const std::size_t nSchematic = Matched(schematic, n, (k + " schematic list").c_str());
    const std::size_t nBuildable = Matched(buildable, n, (k + " buildable list").c_str());
    const std::size_t nStock = Matched(stock, n, (k + " stock list").c_str());
    const std::size_t nTotal = Matched(total, n, (k + " total list").c_str());
    for (std::size_t i = 0; i < n; ++i) {
        Item& item = *templates[i];
        if (i < nKnown) item.SetKnown(known[i]);
        if (i < nSchematic) item.SetOwnedSchematic(schematic[i]);
        if (i < nBuildable) item.SetBuildable(buildable[i]);
        if (i < nTotal) item.SetTotalCount(SavedCount(total[i], (k + " total").c_str(), i));
        if (i < nStock) item.SetStockCount(SavedCount(stock[i], (k + " stock").c_str(), i));
        if (item.StockCount() > item.TotalCount()) {
            Refused(k + " stock[" + std::to_string(i) + "] exceeds the total owned");
            item.SetStockCount(item.TotalCount());
        }
    }
}

}  // namespace

std::shared_ptr<KVUnit> KVSaveData::RestoreMech(const KVUnitContainer& c, std::int32_t slot) {
    const std::string where = "roster slot " + std::to_string(slot);
    const std::optional<_UnitWeaponType> builtIn = KVUnit::GetDefaultWeaponType(c.ID);
    if (c.ID < 0 || c.ID == 5 ||
        !KVUnitManager::GetTemplateUnit(KVUnitManager::ChassisIdToIndex(c.ID))) {
        Refused(where + " names no chassis (" + std::to_string(c.ID) + "); the slot stays empty");
        return nullptr;
    }
    auto mech = std::make_shared<KVUnit>(c.ID);
    mech->instanceID = slot;  // distinct identities, as a new campaign's starting mechs have
    mech->name = c.name.value_or(mech->name);
    if (std::isfinite(c.status)) {
        mech->status = std::clamp(c.status, -1.0f, 1.0f);
    } else {
        Refused(where + " has no readable status; the mech needs repair");
        mech->status = 0.0f;
    }
    if (c.pLevel < 0 || c.pLevel > 3) Refused(where + " power level out of range");
    mech->powerLevel = std::clamp(c.pLevel, 0, 3);
    if (c.colorT >= KVUnit::Alt && c.colorT <= KVUnit::Dual) {
        mech->paintJob = static_cast<KVUnit::_PaintJob>(c.colorT);
    } else {
        Refused(where + " paint job out of range");
    }
    mech->color1 = c.color1;
    mech->color2 = c.color2;

    const bool ownWeapon = builtIn && c.weaponID == static_cast<std::int32_t>(*builtIn);
    if (!ownWeapon) {
        const KVUnitManager::WeaponPtr weapon = KVUnitManager::GetTemplateUnitWeapon(c.weaponID);
        if (!weapon) {
            Refused(where + " weapon " + std::to_string(c.weaponID) +
                    " is no weapon; the built-in weapon stays");
        } else if (!mech->IsCompatible(*weapon)) {
            Refused(where + " weapon " + std::to_string(c.weaponID) +
                    " does not fit the mech class; the built-in weapon stays");
        } else {
            if (mech->weapon) mech->weapon->UnequipFromUnit(*mech);
            mech->weapon = weapon;
            weapon->ModifyUnit(*mech);
        }
    }

    if (c.modIDList.size() > mech->moduleList.size())
        Refused(where + " lists more modules than the mech has slots");
    const std::size_t slots = std::min(c.modIDList.size(), mech->moduleList.size());
    for (std::size_t j = 0; j < slots; ++j) {
        const std::int32_t id = c.modIDList[j];
        if (id == -1) continue;
        if (KVUnitManager::ModulePtr module = KVUnitManager::GetTemplateUnitModule(id)) {
            mech->moduleList[j] = std::move(module);
        } else {
            Refused(where + " module " + std::to_string(id) +
                    " is no module; the slot stays empty");
        }
    }
    mech->OnEquipModule();
    // The fitting rebuilt hull, attack, defend and power from the chassis and the equipment;
    // the saved values win over that, since a mech can carry a change of its own that no
    // equipment explains: an augmentation company's prototype test moves hull by 1, defend by
    // 5 or 3 and power by 3 or 2 at a time, and attack never. A saved value further from the
    // fitted one than twenty such tests, or below the least a mech has, is no value play
    // reaches (an edited or older record): it is refused and the fitted value stays.
    const auto restore = [&where](std::int32_t& field, std::int32_t saved, std::int32_t least,
                                  std::int32_t most, const char* name) {
        const std::int64_t drift = static_cast<std::int64_t>(saved) - field;
        if (saved >= least && drift >= -most && drift <= most) {
            field = saved;
        } else if (saved != field) {
            Refused(where + " " + name + " " + std::to_string(saved) +
                    " is out of reach of its chassis and equipment; the fitted " +
                    std::to_string(field) + " stays");
        }
    };
    constexpr std::int32_t kTests = 20;
    restore(mech->hull, c.hull, 1, kTests * 1, "hull");
    restore(mech->attack, c.attack, 0, 0, "attack");
    restore(mech->defend, c.defend, 0, kTests * 5, "defend");
    restore(mech->power, c.power, 0, kTests * 3, "power");
    return mech;
}

void KVSaveData::LoadUnitManager() const {
    const KVUnitManager::UnitList& chassis = KVUnitManager::GetTemplateUnitList();
    const std::size_t nKnown = Matched(UM_TUnit_KnownList, chassis.size(), "chassis known list");
    const std::size_t nSchematic =
        Matched(UM_TUnit_SchematicList, chassis.size(), "chassis schematic list");
    const std::size_t nBuildable =
        Matched(UM_TUnit_BuildableList, chassis.size(), "chassis buildable list");
    for (std::size_t i = 0; i < chassis.size(); ++i) {
        if (i < nKnown) chassis[i]->SetKnown(UM_TUnit_KnownList[i]);
        if (i < nSchematic) chassis[i]->SetOwnedSchematic(UM_TUnit_SchematicList[i]);
        if (i < nBuildable) chassis[i]->SetBuildable(UM_TUnit_BuildableList[i]);
    }
    LoadCatalogue(KVUnitManager::GetTemplateUnitModuleList(), UM_TMod_KnownList,
                  UM_TMod_SchematicList, UM_TMod_BuildableList, UM_TMod_StockList,
                  UM_TMod_TCountList, "module");
    LoadCatalogue(KVUnitManager::GetTemplateUnitWeaponList(), UM_TWeap_KnownList,
                  UM_TWeap_SchematicList, UM_TWeap_BuildableList, UM_TWeap_StockList,
                  UM_TWeap_TCountList, "weapon");

    KVUnitManager::SetLockedSlot(UM_LockedSlot);
    KVUnitManager::SetAvailablePowerCoreCount(UM_AvailablePCore);
    if (UM_PCoreList.size() > static_cast<std::size_t>(KVUnitManager::squadSize))
        Refused("socket lists for " + std::to_string(UM_PCoreList.size()) +
                " squad slots; the squad has " + std::to_string(KVUnitManager::squadSize));
    for (std::size_t s = 0; s < UM_PCoreList.size(); ++s) {
        if (s >= static_cast<std::size_t>(KVUnitManager::squadSize)) break;
        KVUnitManager::SetPowerCoreList(static_cast<std::int32_t>(s), UM_PCoreList[s]);
    }

    KVUnitManager::UnitList& roster = KVUnitManager::GetPlayerUnitList();
    if (UM_PUnitList.size() > roster.size())
        Refused("roster of " + std::to_string(UM_PUnitList.size()) + " slots; " +
                std::to_string(roster.size()) + " are kept");
    const std::size_t slots = std::min(UM_PUnitList.size(), roster.size());
    for (std::size_t i = 0; i < slots; ++i) {
        const KVUnitContainer& c = UM_PUnitList[i];
        if (c.ID == -1) continue;
        if (auto mech = RestoreMech(c, static_cast<std::int32_t>(i))) roster[i] = std::move(mech);
    }
}

void KVSaveData::LoadWorkshop() const {
    const auto rebuild = [](const std::vector<WorkItemContainer>& saved, std::size_t limit,
                            const char* queue) {
        std::vector<WorkItem> jobs;
        for (const WorkItemContainer& c : saved) {
            if (jobs.size() == limit) {
                Refused(std::string(queue) + " holds more jobs than the workshop takes");
                break;
            }
            if (!KVWorkshop::GetKVItem(c.type, c.index) || !std::isfinite(c.duration) ||
                !std::isfinite(c.durationT)) {
                Refused(std::string(queue) + " job of kind " + std::to_string(c.type) +
                        " at index " + std::to_string(c.index) + " is dropped");
                continue;
            }
            WorkItem& job = jobs.emplace_back();
            job.duration = c.duration;
            job.durationT = c.durationT;
            job.type = c.type;
            job.tier = c.tier;
            job.index = c.index;
            job.SetupNameNIcon();
        }
        return jobs;
    };
    KVWorkshop::SetWorkItemList(rebuild(WS_WorkList, KVWorkshop::productionLimit, "work list"));
    KVWorkshop::SetResearchItemList(
        rebuild(WS_ResearchList, KVWorkshop::researchLimit, "research list"));
    KVWorkshop::researchDone = WS_ResearchDone;
    KVWorkshop::mechBuilt = WS_MechBuilt;
    KVWorkshop::moduleBuilt = WS_ModuleBuilt;
    KVWorkshop::weaponBuilt = WS_WeaponBuilt;
}

// ---- Gathering ------------------------------------------------------------------------------

void KVSaveData::SyncBasic() {
    doubleAmmo = MainControl::DoubleAmmo();
    damageRoulette = MainControl::DamageRoulette();
    redfog = MainControl::RedFog();
    highStake = MainControl::HighStake();
    brandLoyalty = MainControl::BrandLoyalty();
    longVoyage = MainControl::LongVoyage();
    massDestruction = MainControl::MassDestruction();
    KV_PlayerFac = MainControl::GetPlayerFaction();
    KV_Difficulty = MainControl::GetDifficulty();
    KV_IronMan = MainControl::IronMan();
    KV_Progress = MainControl::GetProgress();  // the whole part; the fraction is not kept
    KV_TotalBattle = MainControl::GetTotalBattleCount();
    KV_TotalBattleWon = MainControl::GetTotalBattleWonCount();
    KV_BattleWon = MainControl::GetBattleWonCount();
    TC_TotalMinute = TimeControl::GetTotalMin();
    TC_Day = TimeControl::GetDay();
    TC_Hour = TimeControl::GetHour();
    TC_Minute = TimeControl::GetMin();
    RSC_Credits = RscControl::GetCredits();
    RSC_Parts = RscControl::GetParts();
    RSC_Supplies = RscControl::GetSupplies();
    ENC_Job_RType = ENC_Job::rewardType;
    ENC_Job_RValue = ENC_Job::rewardValue;
}

void KVSaveData::SyncQuestManager() {
    QM_Generating = QuestManager::generatingQuest;
    QM_EnabledJump = QuestManager::enableJump;
    QM_QuestCompleted = QuestManager::questCompleted;
    QM_QuestIndex = QuestManager::GetQuestIndex();
    QM_QuestProgress1 = QuestManager::GetQuestProgressCached1();
    QM_QuestProgress2 = QuestManager::GetQuestProgressCached2();
    QM_AvaiQuestList = QuestManager::GetAvailableQuest();
    QM_CompletedQuestList = QuestManager::GetCompletedQuest();
    QM_QuestCount = QuestManager::GetQuestCounts();
    QM_PlayerSide = QuestManager::GetJoinedFaction();
    QM_FirstTrad = QuestManager::firstTradeContract;
    QM_IntroFed = QuestManager::introToFederation;
    QM_IntroAlli = QuestManager::introToAlliance;
    QM_ReqJoinFed = QuestManager::requestToJoinFederation;
    QM_ReqJoinAlli = QuestManager::requestToJoinAlliance;
    QM_PassReveal = QuestManager::passRevelation;
    QM_SideRidora = QuestManager::sideWithRidora;
    QM_FedCompleted = QuestManager::federationContractCompleted;
    QM_AlliCompleted = QuestManager::allianceContractCompleted;
}

void KVSaveData::SyncEncManager() {
    ENC_HourSinceLastEnc = EncManager::hourSinceLastEnc;
    ENC_RaidingCiv = GameControl::raidingCivilian;
    ENC_LastRaid = EncManager::lastRaidCounter;
    ENC_CivRaid = EncManager::civilianRaid;
    ENC_PirateDestroyed = EncManager::pirateDestroyed;
    ENC_CurCivSMFObjIdx = EncManager::currentCivilianSMObjIdx;
    ENC_CurHosSMFObjIdx = EncManager::currentHostileSMObjIdx;
    ENC_EncListCount.clear();
    for (const auto& enc : EncManager::encList) ENC_EncListCount.push_back(enc->GetCount());
}

void KVSaveData::SyncStarmap() {
    SM_RandSeed = StateText(SMControl::GetRandSeedMap());
    if (const engine::Transform* ship = SMControl::GetPlayerT()) {
        const glm::vec3 pos = ship->Position();
        SM_PlayerPos_X = pos.x;
        SM_PlayerPos_Y = pos.y;
        SM_PlayerPos_Z = pos.z;
    }
    SM_HasCurSmObj = SMControl::GetCurrentSMObject() != nullptr;
    SM_CurSmObjType = SMControl::GetCurSmoType();
    SM_CurSmObjID = SMControl::GetCurSmoID();
    SM_HasDestObj = SMControl::GetDestT() != nullptr;
    SM_DestObjType = SMControl::GetDestTType();
    SM_DestObjID = SMControl::GetDestTID();
    const glm::vec3 dest = SMControl::GetDestPoint();
    SM_DestPos_X = dest.x;
    SM_DestPos_Y = dest.y;
    SM_DestPos_Z = dest.z;
    SM_DestReached = SMControl::GetReached();
    SM_LocationList.reserve(SMControl::GetLocationList().size());
    for (const auto& loc : SMControl::GetLocationList())
        if (const SMLocation* l = loc.Get()) SM_LocationList.push_back(LocationContainer::Of(*l));
    const auto gather = [](const SMControl::FloatingList& list, std::vector<SMFContainer>& out) {
        out.reserve(list.size());
        for (const auto& obj : list)
            if (const SMFloatingObject* o = obj.Get()) out.push_back(SMFContainer::Of(*o));
    };
    gather(SMControl::GetCivilianList(), SM_CivilianList);
    gather(SMControl::GetHostileList(), SM_HostileList);
    gather(SMControl::GetPoiList(), SM_PoiList);
    gather(SMControl::GetDistressList(), SM_DistressList);
    if (SMControl::HasHunter())
        if (const SMFloatingObject* hunter = SMControl::hunterSquadron.Get())
            SM_Hunter = SMFContainer::Of(*hunter);
    SM_HunterFac = SMControl::hunterFac;
}

void KVSaveData::SyncShop() {
    S_ItemSold = KVShop::itemSold;
    S_CreditsSpent = KVShop::creditsSpent;
    for (const auto& loc : SMControl::GetLocationList()) {
        const SMLocation* l = loc.Get();
        if (l && l->HasShop() && l->GetShop())
            S_ShopList.push_back(ShopContainer::Of(*l->GetShop(), l->ID));
    }
}

void KVSaveData::SyncCrew() {
    CM_CrewAssigned = KVCrewManager::GetCrewAssignFlag();
    CM_CrewInTraining = KVCrewManager::GetCrewInTrainingIdx();
    CM_TrainingDur = KVCrewManager::trainingDuration;
    CM_TrainingType = KVCrewManager::trainingType;
    CM_CrewTrained = KVCrewManager::GetCrewTrainedIdx();
    CM_CrewList.reserve(KVCrewManager::GetCrewList().size());
    for (const KVCrewManager::CrewPtr& crew : KVCrewManager::GetCrewList()) {
        if (crew) CM_CrewList.emplace_back(crew);
    }
    CM_UsedMPortrait = CrewDB::GetMUsedIconList();
    CM_UsedFPortrait = CrewDB::GetFUsedIconList();
    CM_UsedMName = CrewDB::mUsedList;
    CM_UsedFName = CrewDB::fUsedList;
}
namespace {

// The five per-template lists of an item catalogue, in catalogue order.
template <class Item>
void SyncCatalogue(const std::vector<std::shared_ptr<Item>>& templates, std::vector<bool>& known,
                   std::vector<bool>& schematic, std::vector<bool>& buildable,
                   std::vector<std::int32_t>& stock, std::vector<std::int32_t>& total) {
    for (auto* list : {&known, &schematic, &buildable}) list->reserve(templates.size());
    stock.reserve(templates.size());
    total.reserve(templates.size());
    for (const std::shared_ptr<Item>& item : templates) {
        known.push_back(item->Known());
        schematic.push_back(item->OwnedSchematic());
        buildable.push_back(item->IsBuildable());
        stock.push_back(item->StockCount());
        total.push_back(item->TotalCount());
    }
}

}  // namespace

void KVSaveData::SyncUnitManager() {
    UM_LockedSlot = KVUnitManager::GetLockedSlot();
    UM_AvailablePCore = KVUnitManager::GetAvailablePowerCoreCount();
    for (std::int32_t s = 0; s < KVUnitManager::squadSize; ++s) {
        if (const auto sockets = KVUnitManager::GetPowerCoreList(s))
            UM_PCoreList.push_back(*sockets);
    }
    UM_PUnitList.reserve(KVUnitManager::GetPlayerUnitList().size());
    for (const KVUnitManager::UnitPtr& unit : KVUnitManager::GetPlayerUnitList())
        UM_PUnitList.emplace_back(unit);
    const std::size_t chassisCount = KVUnitManager::GetTemplateUnitList().size();
    for (auto* list : {&UM_TUnit_DiscoveredList, &UM_TUnit_KnownList, &UM_TUnit_SchematicList,
                       &UM_TUnit_BuildableList})
        list->reserve(chassisCount);
    for (const KVUnitManager::UnitPtr& chassis : KVUnitManager::GetTemplateUnitList()) {
        UM_TUnit_DiscoveredList.push_back(chassis->discovered);
        UM_TUnit_KnownList.push_back(chassis->Known());
        UM_TUnit_SchematicList.push_back(chassis->OwnedSchematic());
        UM_TUnit_BuildableList.push_back(chassis->IsBuildable());
    }
    SyncCatalogue(KVUnitManager::templateUnitModuleList, UM_TMod_KnownList, UM_TMod_SchematicList,
                  UM_TMod_BuildableList, UM_TMod_StockList, UM_TMod_TCountList);
    SyncCatalogue(KVUnitManager::templateUnitWeaponList, UM_TWeap_KnownList, UM_TWeap_SchematicList,
                  UM_TWeap_BuildableList, UM_TWeap_StockList, UM_TWeap_TCountList);
    // A bought weapon of the chassis' own weapon type is stored under the same id as the
    // built-in weapon, and the mech comes back with its built-in one: the copy it carries is
    // counted back into stock, so that no item is lost by a save and load.
    for (const KVUnitManager::UnitPtr& unit : KVUnitManager::GetPlayerUnitList()) {
        if (!unit || !unit->weapon || unit->weapon->isDefaultWeapon) continue;
        const auto builtIn = KVUnit::GetDefaultWeaponType(unit->ID);
        const std::int32_t id = unit->weapon->ID;
        if (!builtIn || id != static_cast<std::int32_t>(*builtIn)) continue;
        if (id >= 0 && static_cast<std::size_t>(id) < UM_TWeap_StockList.size())
            UM_TWeap_StockList[static_cast<std::size_t>(id)] += 1;
    }
}

void KVSaveData::SyncWorkShop() {
    for (const WorkItem& job : KVWorkshop::GetWorkItemList())
        WS_WorkList.push_back(WorkItemContainer::Of(job));
    for (const WorkItem& job : KVWorkshop::GetResearchItemList())
        WS_ResearchList.push_back(WorkItemContainer::Of(job));
    WS_ResearchDone = KVWorkshop::researchDone;
    WS_MechBuilt = KVWorkshop::mechBuilt;
    WS_ModuleBuilt = KVWorkshop::moduleBuilt;
    WS_WeaponBuilt = KVWorkshop::weaponBuilt;
}

// ---- The star map ---------------------------------------------------------------------------

std::optional<engine::Random::State> KVSaveData::GetSMRandSeed() const {
    if (!SM_RandSeed) return std::nullopt;
    auto state = engine::Random::ParseState(*SM_RandSeed);
    if (!state) engine::Log::Warning("save data: the saved map random state is not readable");
    return state;
}

namespace {
using SMFContainer = KVSaveData::SMFContainer;

SMControl::FloatingList RestoreList(SMGenerator& gen, const engine::Blueprint& blueprint,
                                    const std::vector<SMFContainer>& saved,
                                    engine::Transform* parent) {
    SMControl::FloatingList list;
    for (const SMFContainer& c : saved) {
        SMFloatingObject* obj = gen.SpawnFloatingObject(blueprint, glm::vec3(0.0f), parent, false);
        if (!obj) continue;
        c.Load(*obj);
        list.emplace_back(obj);
    }
    return list;
}

// An engaged party of a distress signal, by its saved index; none when the index is outside
// its list (the party left it before the save, or the file was edited).
SMFloatingObject* Party(const SMControl::FloatingList& list, std::int32_t idx) {
    if (idx < 0 || idx >= static_cast<std::int32_t>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(idx)].Get();
}
}  // namespace

void KVSaveData::LoadSMFObj(engine::Transform* parent) const {
    SMGenerator* gen = SMGenerator::instance.Get();
    if (!gen) return;
    // Matched by position against the regenerated sector; a record of another sector size
    // (edited, or from another build) restores what both have.
    const auto& locations = SMControl::GetLocationList();
    if (SM_LocationList.size() != locations.size())
        Refused("the saved sector has " + std::to_string(SM_LocationList.size()) +
                " locations, the rebuilt one " + std::to_string(locations.size()));
    const std::size_t n = std::min(SM_LocationList.size(), locations.size());
    for (std::size_t i = 0; i < n; ++i)
        if (SMLocation* loc = locations[i].Get()) SM_LocationList[i].Load(*loc);

    SMControl::SetCivillianList(RestoreList(*gen, gen->civillianTemplate, SM_CivilianList, parent));
    SMControl::SetHostileList(RestoreList(*gen, gen->hostileTemplate, SM_HostileList, parent));
    SMControl::SetPoiList(RestoreList(*gen, gen->poiTemplate, SM_PoiList, parent));
    SMControl::SetDistressList(RestoreList(*gen, gen->distressTemplate, SM_DistressList, parent));
    // Engagements last, with both parties' lists in place; the wait starts anew at half length.
    const auto& points = SMControl::GetDistressList();
    for (std::size_t i = 0; i < points.size() && i < SM_DistressList.size(); ++i) {
        const SMFContainer& c = SM_DistressList[i];
        SMFloatingObject* point = points[i].Get();
        if (!point || !c.engaged) continue;
        SMFloatingObject* hostile = Party(SMControl::GetHostileList(), c.engagedHosIdx);
        SMFloatingObject* civ = Party(SMControl::GetCivilianList(), c.engagedCivIdx);
        if (!hostile || !civ) {
            Refused("distress signal " + std::to_string(i) +
                    " names an engaged party that is gone; it comes back unengaged");
            point->engaged = false;
            continue;
        }
        point->EngageRoutine(hostile, civ, true);
    }
    if (SM_Hunter) {
        if (SMFloatingObject* hunter =
                gen->SpawnFloatingObject(gen->hunterTemplate, glm::vec3(0.0f), parent, false)) {
            SM_Hunter->Load(*hunter);
            SMControl::hunterSquadron = hunter;
            SMControl::hunterFac = SM_HunterFac;
        }
    }
}

namespace {
// A saved stock entry by the shop's kind: modules and weapons by template index, chassis by
// chassis id (the catalogue holds ids 0 to 4 and 6 to 19 in that order, so an id above 5 sits
// one place lower). Nothing for an id outside its catalogue: the template found must carry the
// stored id, so that a damaged entry is never restored as another chassis.
std::shared_ptr<KVItem> StockItem(std::int32_t type, std::int32_t id) {
    switch (type) {
        case 0:
        case 3:
            return KVUnitManager::GetTemplateUnitModule(id);
        case 1:
        case 4:
            return KVUnitManager::GetTemplateUnitWeapon(id);
        case 2:
        case 5: {
            if (id < 0 || id == 5) return nullptr;
            KVUnitManager::UnitPtr chassis = KVUnitManager::GetTemplateUnit(id > 5 ? id - 1 : id);
            if (chassis && chassis->GetID() != id) return nullptr;
            return chassis;
        }
        default:
            return nullptr;
    }
}
}  // namespace

void KVSaveData::LoadShop() const {
    KVShop::itemSold = S_ItemSold;
    KVShop::creditsSpent = S_CreditsSpent;
    for (const ShopContainer& c : S_ShopList) {
        if (SMControl::GetLocationIndex(c.locID) < 0) continue;  // that location is gone
        auto shop = std::make_shared<KVShop>(c.supplies, c.parts, c.type, false);
        shop->supplies = c.supplies;
        shop->parts = c.parts;
        if (c.type >= 0 && c.type <= 5) {
            shop->type = static_cast<_ShopItemType>(c.type);
        } else {
            Refused("shop at location " + std::to_string(c.locID) + " is of no known kind");
        }
        shop->costMultiplier = std::isfinite(c.costMul) ? c.costMul : 1.0f;
        std::vector<KVShop::ItemPtr> stock;
        for (const std::int32_t id : c.itemIDList) {
            if (stock.size() == static_cast<std::size_t>(KVShop::stockLimit)) break;
            if (auto item = StockItem(c.type, id)) {
                stock.push_back(std::move(item));
            } else if (c.type >= 0 && c.type <= 5) {
                Refused("shop stock names item " + std::to_string(id) + ", which does not exist");
            }
        }
        shop->SetItemList(std::move(stock));
        SMControl::SetShop(c.locID, std::move(shop));
    }
}

void KVSaveData::LoadSMPlayer() const {
    const glm::vec3 ship(SM_PlayerPos_X, SM_PlayerPos_Y, SM_PlayerPos_Z);
    SMControl::SetPlayerPos(ship);
    SMControl::SetReached(SM_DestReached);
    if (SM_HasCurSmObj) SMControl::SetCurSmo(SM_CurSmObjType, SM_CurSmObjID);
    // A destination of no known kind (a distress signal has none) or whose object is gone comes
    // back as its point only.
    if (SM_HasDestObj) SMControl::SetDestT(SM_DestObjType, SM_DestObjID);
    // Without an object the codes are those of the last one the ship was at or heading for;
    // they come back as they were, so that the next save writes what this one read.
    if (SMControl* map = SMControl::GetInstance()) {
        if (!SM_HasCurSmObj) {
            map->curSmoType = SM_CurSmObjType;
            map->curSmoID = SM_CurSmObjID;
        }
        if (!SM_HasDestObj) {
            map->destTType = SM_DestObjType;
            map->destTID = SM_DestObjID;
        }
    }
    SMControl::SetDestPoint(SM_DestReached ? ship
                                           : glm::vec3(SM_DestPos_X, SM_DestPos_Y, SM_DestPos_Z));
}

// ---- The battle -----------------------------------------------------------------------------

KVSaveData::EffectContainer KVSaveData::EffectContainer::Of(const KVEffect& e) {
    EffectContainer c;
    c.desp = e.desp;
    c.iconType = e.iconType;
    c.iconID = e.iconID;
    c.duration = e.duration;
    c.turnCounter = e.turnCounter;
    c.dispelable = e.dispelable;
    c.disableShield = e.disableShield;
    c.immuneToCrit = e.immuneToCrit;
    c.stun = e.stun;
    c.HPGain = e.HPGain;
    c.SHGain = e.SHGain;
    c.dmgMul = e.dmgMultiplier;
    c.dmgMod = e.dmgModifier;
    c.dmgSHMul = e.dmgSHMultiplier;
    c.dmgSHMod = e.dmgSHModifier;
    c.attackMod = e.attackModifier;
    c.defendMod = e.defendModifier;
    c.critMod = e.critModifier;
    c.critAMod = e.critAModifier;
    c.initiativeMod = e.initiativeModifier;
    c.moveRMod = e.moveRModifier;
    c.attackRMod = e.attackRModifier;
    c.tagged = e.tagged;
    c.hacked = e.hacked;
    c.aid = e.aid;
    c.hackDefend = e.hackDefend;
    c.hackAttack = e.hackAttack;
    c.systemShocked = e.systemShocked;
    c.rechargeShield = e.rechargeShield;
    c.signalLink = e.signalLink;
    c.counterAttack = e.counterAttack;
    c.crippled = e.crippled;
    c.bulwark = e.bulwark;
    c.drawFire = e.drawFire;
    c.suppression = e.suppression;
    c.overdrive = e.overdrive;
    c.forceEngage = e.forceEngage;
    c.chargeShot = e.chargeShot;
    c.damageBoost = e.damageBoost;
    c.longShot = e.longShot;
    c.cripplingShot = e.cripplingShot;
    c.ionizedShot = e.ionizedShot;
    c.emRound = e.emRound;
    c.rapidFire = e.rapidFire;
    c.chainShot = e.chainShot;
    c.focusFire = e.focusFire;
    c.aimShot = e.aimShot;
    c.scatterShot = e.scatterShot;
    c.incendiaryRound = e.incendiaryRound;
    c.systemShock = e.systemShock;
    c.forceEngageID = e.forceEngageID;
    c.tacticalAwareness = e.tacticalAwareness;
    c.failSafe = e.failSafe;
    return c;
}

KVEffect KVSaveData::EffectContainer::Load() const {
    KVEffect e;
    e.desp = desp.value_or("");
    e.duration = KVEffect::BoundedDuration(duration);
    e.turnCounter = KVEffect::BoundedCounter(turnCounter);
    e.dispelable = dispelable;
    e.disableShield = disableShield;
    e.immuneToCrit = immuneToCrit;
    e.stun = stun;
    e.HPGain = HPGain;
    e.SHGain = SHGain;
    e.dmgMultiplier = dmgMul;
    e.dmgModifier = dmgMod;
    e.dmgSHMultiplier = dmgSHMul;
    e.dmgSHModifier = dmgSHMod;
    e.attackModifier = attackMod;
    e.defendModifier = defendMod;
    e.critModifier = critMod;
    e.critAModifier = critAMod;
    e.initiativeModifier = initiativeMod;
    e.moveRModifier = moveRMod;
    e.attackRModifier = attackRMod;
    e.tagged = tagged;
    e.hacked = hacked;
    e.aid = aid;
    e.hackDefend = hackDefend;
    e.hackAttack = hackAttack;
    e.systemShocked = systemShocked;
    e.rechargeShield = rechargeShield;
    e.signalLink = signalLink;
    e.counterAttack = counterAttack;
    e.crippled = crippled;
    e.bulwark = bulwark;
    e.drawFire = drawFire;
    e.suppression = suppression;
    e.overdrive = overdrive;
    e.forceEngage = forceEngage;
    e.chargeShot = chargeShot;
    e.damageBoost = damageBoost;
    e.longShot = longShot;
    e.cripplingShot = cripplingShot;
    e.ionizedShot = ionizedShot;
    e.emRound = emRound;
    e.rapidFire = rapidFire;
    e.chainShot = chainShot;
    e.focusFire = focusFire;
    e.aimShot = aimShot;
    e.scatterShot = scatterShot;
    e.incendiaryRound = incendiaryRound;
    e.systemShock = systemShock;
    e.forceEngageID = std::max(-1, forceEngageID);
    e.tacticalAwareness = tacticalAwareness;
    e.failSafe = failSafe;
    // The icon from its kind; an unknown kind or number (an edited file) gives none. An
    // ability's effect takes that ability's name, which the record does not carry.
    const bool knownKind = iconID >= 0 && iconID <= static_cast<std::int32_t>(_EffIcon::AttackU);
    const bool knownType = iconID >= 0 && iconID <= _AbilityType::SignalLink;
    if (iconType == 1 && knownKind) {
        e.SetupIcon(static_cast<_EffIcon>(iconID));
    } else if (iconType == 0 && knownType) {
        e.SetupIcon(static_cast<_AbilityType>(iconID));
        e.name = KVAbility(static_cast<_AbilityType>(iconID), false).GetName();
    }
    e.SetupCallback();
    return e;
}

KVSaveData::UnitContainer KVSaveData::UnitContainer::Of(Unit& unit) {
    UnitContainer c;
    c.instanceID = unit.instanceID;
    c.squadIdx = unit.squadIdx;
    c.tileIdx = unit.tile ? unit.tile->index : -1;
    c.HP = unit.HP;
    c.SH = unit.SH;
    c.ammo = unit.ammo;
    c.actionRemain = unit.actionRemain;
    c.moved = unit.hasMoved;
    c.attacked = unit.hasAttacked;
    c.abilitied = unit.hasUsedAbility;
    c.attackWithABIdx = unit.GetAttackWithAbilityIdx();
    c.overwatch = unit.IsOverWatching();
    c.dmgTaken = unit.GetDmgTakenThisTurn();
    c.reactiveDefCD = unit.reactiveDefenseCD;
    for (const auto& ability : unit.GetKVAbilityList()) {
        c.abCDList.push_back(ability ? ability->GetCurrentCD() : 0);
        c.abRemainList.push_back(ability ? ability->useRemain : 0.0f);
    }
    for (const KVEffect& effect : unit.GetKVEffectList())
        c.effectList.push_back(EffectContainer::Of(effect));
    return c;
}

void KVSaveData::SyncBattle() {
    B_InBattle = MainControl::IsInBattle();
    B_Started = MainControl::IsBattleStarted();
    if (!B_InBattle) return;
    B_WinCallback = MainControl::GetBattleCallbackID_W();
    B_LoseCallback = MainControl::GetBattleCallbackID_L();
    B_EncType = EncManager::GetEncType();
    B_EncID = EncManager::GetCurrentEncID();
    if (!B_Started) return;
    B_RaidingCiv = GameControl::raidingCivilian;
    B_TurnCounter = TurnControl::GetTurnCounter();
    if (const Unit* selected = GameControl::selectedUnit.Get())
        B_SelectedUnitID = selected->instanceID;
    for (const auto& mech : KVUnitManager::GetDestroyedUnitList())
        if (mech) B_DestroyedUnitIDList.push_back(mech->instanceID);
    for (const auto& ref : CollectibleManager::GetActiveItemList())
        if (const Collectible* item = ref.Get()) {
            B_ColletectaibleIDList.push_back(item->templateID);
            B_ColletectaibleTileIdxList.push_back(item->tileIndex);
        }
    for (Unit* unit : FactionManager::GetAllUnit()) B_UnitList.push_back(UnitContainer::Of(*unit));
}

namespace {
// Step 3 and on of a unit's restore: tile, state, abilities and effects.
void RestoreUnit(Unit& unit, const KVSaveData::UnitContainer& c,
                 std::vector<const Tile*>& claimed) {
    unit.squadIdx = c.squadIdx;
    Tile* tile = GridManager::GetTile(c.tileIdx);
    if (!tile) {
        Refused("battle unit " + std::to_string(c.instanceID) + " stands on no tile " +
                std::to_string(c.tileIdx) + "; it stays where it was rebuilt");
    } else {
        Tile* old = unit.tile.Get();
        if (old && old != tile && std::find(claimed.begin(), claimed.end(), old) == claimed.end())
            old->SetUnit(nullptr);
        unit.tile = tile;
        tile->SetUnit(&unit);
        unit.GetTransform().SetPosition(tile->GetPos());
        claimed.push_back(tile);
    }
    unit.CheckTactialAwarenessBonus();
    unit.HP = c.HP;
    unit.SH = c.SH;
    unit.ammo = c.ammo;
    unit.actionRemain = c.actionRemain;
    unit.hasMoved = c.moved;
    unit.hasAttacked = c.attacked;
    unit.hasUsedAbility = c.abilitied;
    unit.attackWithAbilityIdx = c.attackWithABIdx;
    unit.Overwatch(c.overwatch);
    unit.SetDmgTakenThisTurn(c.dmgTaken);
    unit.reactiveDefenseCD = c.reactiveDefCD;
    const auto& abilities = unit.GetKVAbilityList();
    for (std::size_t j = 0; j < abilities.size(); ++j) {
        if (!abilities[j]) continue;
        if (j < c.abCDList.size()) abilities[j]->SetCurrentCD(c.abCDList[j]);
        if (j < c.abRemainList.size()) abilities[j]->useRemain = c.abRemainList[j];
    }
    for (const KVSaveData::EffectContainer& fx : c.effectList) unit.ApplyEffect(fx.Load());
    // The surroundings may have given the bonus again: one is kept.
    auto& effects = unit.GetKVEffectList();
    int awareness = 0;
    effects.erase(
        std::remove_if(effects.begin(), effects.end(),
                       [&](const KVEffect& e) { return e.tacticalAwareness && ++awareness > 1; }),
        effects.end());
    if (awareness >= 2) unit.UpdateActiveEffect();
}
}  // namespace

std::vector<engine::Ref<Unit>> KVSaveData::LoadBattleUnit() const {
    const std::size_t pickups =
        std::min(B_ColletectaibleIDList.size(), B_ColletectaibleTileIdxList.size());
    if (pickups != B_ColletectaibleIDList.size() || pickups != B_ColletectaibleTileIdxList.size())
        Refused("the saved pickups' two lists differ in length; only the first " +
                std::to_string(pickups) + " are placed");
    for (std::size_t i = 0; i < pickups; ++i) {
        Tile* tile = GridManager::GetTile(B_ColletectaibleTileIdxList[i]);
        if (!tile) {
            Refused("a saved pickup lies on no tile " +
                    std::to_string(B_ColletectaibleTileIdxList[i]) + "; it is left out");
            continue;
        }
        CollectibleManager::LoadItemAtTile(B_ColletectaibleIDList[i], tile);
    }
    GameControl::raidingCivilian = B_RaidingCiv;
    KVUnitManager::UnitList destroyed;
    for (const std::int32_t id : B_DestroyedUnitIDList)
        if (const KVUnitManager::UnitPtr mech = KVUnitManager::GetUnit(id))
            destroyed.push_back(mech);
    KVUnitManager::SetDestroyedUnitList(destroyed);

    std::vector<engine::Ref<Unit>> kept;
    std::vector<const Tile*> claimed;
    const std::vector<Unit*> rebuilt = FactionManager::GetAllUnit();
    for (const UnitContainer& c : B_UnitList) {
        const auto found = std::find_if(rebuilt.begin(), rebuilt.end(), [&](const Unit* u) {
            return u->instanceID == c.instanceID;
        });
        if (found == rebuilt.end() ||
            std::find(kept.begin(), kept.end(), engine::Ref<Unit>(*found)) != kept.end()) {
            engine::Log::Warning("error loading battle unit?");
            continue;
        }
        RestoreUnit(**found, c, claimed);
        kept.emplace_back(*found);
    }
    // Units the record does not hold (destroyed before the save) leave the battle.
    for (Unit* unit : rebuilt) {
        if (std::find(kept.begin(), kept.end(), engine::Ref<Unit>(unit)) != kept.end()) continue;
        if (Tile* t = unit->tile.Get();
            t && std::find(claimed.begin(), claimed.end(), t) == claimed.end())
            t->SetUnit(nullptr);
        engine::Object::DestroyNow(&unit->GetObject());
    }
    if (Unit* selected = FactionManager::GetUnitWithInstanceID(B_SelectedUnitID))
        GameControl::selectedUnit = selected;
    return kept;
}

}  // namespace Korvane

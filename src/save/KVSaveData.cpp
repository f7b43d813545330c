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
#include "encounters/EncManager.h"
#include "encounters/Encounter.h"
#include "quests/framework/QuestManager.h"
#include "tactics/battle/GameControl.h"
#include "tactics/battle/TurnControl.h"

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
    LoadQuestManager();
    LoadEncManager();
    LoadBattle();
}

void KVSaveData::LoadQuestManager() const {
    QuestManager::completedQuest = QM_CompletedQuestList;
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
    if (B_TurnCounter < 0) {
        engine::Log::Warning("saved turn counter " + std::to_string(B_TurnCounter) + " read as 0");
        return 0;
    }
    return B_TurnCounter;
}

std::vector<engine::Ref<Unit>> KVSaveData::LoadBattleUnit() const {
    GameControl::raidingCivilian = B_RaidingCiv;
    KVUnitManager::UnitList destroyed;
    for (const std::int32_t id : B_DestroyedUnitIDList)
        if (const KVUnitManager::UnitPtr mech = KVUnitManager::GetUnit(id))
            destroyed.push_back(mech);
    KVUnitManager::SetDestroyedUnitList(destroyed);
    return {};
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
            KVCrewManager::AssignCrew(crew, crew->assignment, c.assignmentIdx);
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
    mech->hull = c.hull;
    mech->attack = c.attack;
    mech->defend = c.defend;
    mech->power = c.power;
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
}

void KVSaveData::SyncQuestManager() {
    QM_CompletedQuestList = QuestManager::completedQuest;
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

void KVSaveData::SyncStarmap() {}

void KVSaveData::SyncShop() {
    S_ItemSold = KVShop::itemSold;
    S_CreditsSpent = KVShop::creditsSpent;
}

void KVSaveData::SyncCrew() {
    CM_CrewAssigned = KVCrewManager::GetCrewAssignFlag();
    CM_CrewInTraining = KVCrewManager::GetCrewInTrainingIdx();
    CM_TrainingDur = KVCrewManager::trainingDuration;
    CM_TrainingType = KVCrewManager::trainingType;
    CM_CrewTrained = KVCrewManager::GetCrewTrainedIdx();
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
    for (const KVUnitManager::UnitPtr& unit : KVUnitManager::GetPlayerUnitList())
        UM_PUnitList.emplace_back(unit);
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
}

}  // namespace Korvane

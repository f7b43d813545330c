#include "save/KVSaveData.h"

#include "core/CrewDB.h"
#include "core/KVCrew.h"
#include "core/KVCrewManager.h"
#include "core/KVShop.h"
#include "core/KVUnitManager.h"
#include "core/KVUnitModule.h"
#include "core/KVUnitWeapon.h"
#include "core/MainControl.h"
#include "core/RscControl.h"
#include "core/TimeControl.h"
#include "encounters/EncManager.h"
#include "quests/framework/QuestManager.h"
#include "tactics/battle/GameControl.h"

#include <algorithm>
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
}

void KVSaveData::LoadBattle() const {
    if (B_InBattle) {
        MainControl::SetInBattle();
        MainControl::SetPosBattleCallback(B_WinCallback, B_LoseCallback);
    } else {
        MainControl::ClearInBattle();
    }
    if (B_Started) MainControl::SetBattleStarted();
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
    SyncCatalogue(KVUnitManager::templateUnitModuleList, UM_TMod_KnownList, UM_TMod_SchematicList,
                  UM_TMod_BuildableList, UM_TMod_StockList, UM_TMod_TCountList);
    SyncCatalogue(KVUnitManager::templateUnitWeaponList, UM_TWeap_KnownList, UM_TWeap_SchematicList,
                  UM_TWeap_BuildableList, UM_TWeap_StockList, UM_TWeap_TCountList);
}
void KVSaveData::SyncWorkShop() {}

void KVSaveData::SyncBattle() {
    B_InBattle = MainControl::IsInBattle();
    B_Started = MainControl::IsBattleStarted();
    if (!B_InBattle) return;
    B_WinCallback = MainControl::GetBattleCallbackID_W();
    B_LoseCallback = MainControl::GetBattleCallbackID_L();
    if (!B_Started) return;
    B_RaidingCiv = GameControl::raidingCivilian;
}

}  // namespace Korvane

/*
 * Sets the static state of the campaign managers and checks both directions of a save.
 * KVSaveData(true) reads that state into the record's fields, while SaveLoad::Save and
 * SaveLoad::Load take it through a slot and back into the managers. The battle fields are gathered
 * in stages that depend on the in-battle and battle-started flags. Since the managers are static,
 * the load test overwrites them with other values between saving and loading, so that a value left
 * over from before cannot pass for a restored one.
 */
#include "save/KVSaveData.h"

#include "core/CampaignFixture.h"
#include "core/KVShop.h"
#include "core/KVUnitManager.h"
#include "core/KVUnitModule.h"
#include "core/KVUnitWeapon.h"
#include "core/MainControl.h"
#include "core/RscControl.h"
#include "core/TimeControl.h"
#include "encounters/EncManager.h"
#include "quests/framework/QuestManager.h"
#include "save/SaveLoad.h"
#include "support/SaveRecords.h"
#include "tactics/battle/GameControl.h"

using namespace Korvane;

// A save reads the live campaign and a load gives it back, for the managers the game has.
class KVSaveDataGatherTest : public CampaignTest {
protected:
    // A campaign in the middle of play, different from a new one in every value saved.
    void PlayCampaign() {
        MainControl::SetDoubleAmmo(true);
        MainControl::SetRedFog(true);
        MainControl::SetMassDestruction(true);
        MainControl::SetPlayerFaction(2);
        MainControl::SetDifficulty(0);
        MainControl::SetIronMan(true);
        // The fraction is above one half to tell cutting off from rounding: 237.6 has to be saved
        // as 237, where rounding would give 238.
        MainControl::SetProgress(237.6f);
        MainControl::SetTotalBattleCount(9);
        MainControl::SetTotalBattleWonCount(9);
        MainControl::SetBattleWonCount(2);
        // The four clock values agree with each other: 3000 minutes are two full days (2880) plus
        // 120 minutes, which is day 3 counted from 1, at 2:00.
        TimeControl::SetTotalMin(3000);
        TimeControl::SetDay(3);
        TimeControl::SetHour(2);
        TimeControl::SetMin(0);
        RscControl::ResetValue(1234, 56, 7);
        // Not in ascending order, so a save or load that sorted the list would show.
        QuestManager::completedQuest = {4, 1};
        // Negative, so the checks also cover the sign.
        EncManager::hourSinceLastEnc = -17;
        GameControl::raidingCivilian = true;
        KVShop::itemSold = 3;
        KVShop::creditsSpent = 410;
    }
};

TEST_F(KVSaveDataGatherTest, ASaveHoldsTheCampaign) {
    PlayCampaign();
    const KVSaveData r(true);
    EXPECT_TRUE(r.doubleAmmo);
    // The one option here that PlayCampaign does not turn on. It has to stay false while its
    // neighbours are true, which catches a flag read from the wrong source.
    EXPECT_FALSE(r.damageRoulette);
    EXPECT_TRUE(r.redfog);
    EXPECT_TRUE(r.massDestruction);
    EXPECT_EQ(r.KV_PlayerFac, 2);
    EXPECT_EQ(r.KV_Difficulty, 0);
    EXPECT_TRUE(r.KV_IronMan);
    EXPECT_EQ(r.KV_Progress, 237);  // the fraction is not kept
    EXPECT_EQ(r.KV_TotalBattle, 9);
    EXPECT_EQ(r.KV_TotalBattleWon, 9);
    EXPECT_EQ(r.KV_BattleWon, 2);
    EXPECT_EQ(r.TC_TotalMinute, 3000);
    EXPECT_EQ(r.TC_Day, 3);
    EXPECT_EQ(r.TC_Hour, 2);
    EXPECT_EQ(r.TC_Minute, 0);
    EXPECT_EQ(r.RSC_Credits, 1234);
    EXPECT_EQ(r.RSC_Parts, 56);
    EXPECT_EQ(r.RSC_Supplies, 7);
    EXPECT_EQ(r.QM_CompletedQuestList, (std::vector<std::int32_t>{4, 1}));
    EXPECT_EQ(r.ENC_HourSinceLastEnc, -17);
    EXPECT_TRUE(r.ENC_RaidingCiv);
    EXPECT_EQ(r.S_ItemSold, 3);
    EXPECT_EQ(r.S_CreditsSpent, 410);
}

TEST_F(KVSaveDataGatherTest, ASaveHoldsTheItemCatalogue) {
    // Builds the catalogue from three modules and three weapons. The saved lists run parallel to
    // it, one entry per template in the same order, so the template lists must be empty before
    // this loop for the three-entry comparisons to hold.
    for (int type = 0; type < 3; ++type) {
        KVUnitManager::templateUnitModuleList.push_back(std::make_shared<KVUnitModule>(type));
        KVUnitManager::templateUnitWeaponList.push_back(std::make_shared<KVUnitWeapon>(type));
    }
    auto& modules = KVUnitManager::templateUnitModuleList;
    modules[0]->SetKnown(true);
    modules[1]->SetOwnedSchematic(true);
    modules[1]->SetBuildable(true);
    // Stock and total get different numbers, 4 and 6, so that one list filled from the other would
    // be noticed.
    modules[2]->SetStockCount(4);
    modules[2]->SetTotalCount(6);
    auto& weapons = KVUnitManager::templateUnitWeaponList;
    weapons[2]->SetKnown(true);
    weapons[0]->SetStockCount(1);
    weapons[1]->SetTotalCount(2);

    const KVSaveData r(true);
    EXPECT_EQ(r.UM_TMod_KnownList, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(r.UM_TMod_SchematicList, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(r.UM_TMod_BuildableList, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(r.UM_TMod_StockList, (std::vector<std::int32_t>{0, 0, 4}));
    EXPECT_EQ(r.UM_TMod_TCountList, (std::vector<std::int32_t>{0, 0, 6}));
    EXPECT_EQ(r.UM_TWeap_KnownList, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(r.UM_TWeap_StockList, (std::vector<std::int32_t>{1, 0, 0}));
    EXPECT_EQ(r.UM_TWeap_TCountList, (std::vector<std::int32_t>{0, 2, 0}));
}

TEST_F(KVSaveDataGatherTest, BattleFieldsFollowTheBattleState) {
    GameControl::raidingCivilian = true;
    // Ids and raid flag are set before there is a battle. The record must still hold -1, -1 and
    // false, which shows that gathering depends on the battle state and does not simply copy the
    // live values.
    MainControl::SetPosBattleCallback(12, 13);
    // Outside a battle: no battle at all in the record.
    KVSaveData outside(true);
    EXPECT_FALSE(outside.B_InBattle);
    EXPECT_FALSE(outside.B_Started);
    EXPECT_EQ(outside.B_WinCallback, -1);
    EXPECT_EQ(outside.B_LoseCallback, -1);
    EXPECT_EQ(outside.B_EncType, 0);
    EXPECT_EQ(outside.B_EncID, 0);
    EXPECT_FALSE(outside.B_RaidingCiv);
    EXPECT_TRUE(outside.B_UnitList.empty() && outside.B_DestroyedUnitIDList.empty() &&
                outside.B_ColletectaibleIDList.empty() &&
                outside.B_ColletectaibleTileIdxList.empty());
    // During the launch, before the battle has begun: the flags and continuation ids only.
    MainControl::SetInBattle();
    const KVSaveData launching(true);
    EXPECT_TRUE(launching.B_InBattle);
    EXPECT_FALSE(launching.B_Started);
    EXPECT_EQ(launching.B_WinCallback, 12);
    EXPECT_EQ(launching.B_LoseCallback, 13);
    // The live raid flag is true here too, but it enters the battle part of the record only once
    // the battle has started.
    EXPECT_FALSE(launching.B_RaidingCiv);
    // Once it has begun.
    MainControl::SetBattleStarted();
    const KVSaveData fighting(true);
    EXPECT_TRUE(fighting.B_Started);
    EXPECT_TRUE(fighting.B_RaidingCiv);
}

TEST_F(KVSaveDataGatherTest, ALoadGivesTheCampaignBack) {
    PlayCampaign();
    MainControl::SetInBattle();
    MainControl::SetPosBattleCallback(5, 6);
    SaveLoad::Save(3);
    SaveLoad::Flush();
    // Keeps the record as text before the load, for the comparison at the end that shows the
    // restore did not alter or move out of it.
    const std::string saved = SaveRecords::Text::Of(*SaveLoad::data);

    // Another campaign in between.
    MainControl::SetDoubleAmmo(false);
    MainControl::SetProgress(0.0f);
    MainControl::SetPlayerFaction(0);
    MainControl::ClearInBattle();
    MainControl::SetPosBattleCallback(-1, -1);
    TimeControl::NewGame();
    RscControl::ResetValue(100, 80, 25);
    QuestManager::completedQuest.clear();
    EncManager::hourSinceLastEnc = 0;
    GameControl::raidingCivilian = false;

    ASSERT_TRUE(SaveLoad::Load(3));
    EXPECT_TRUE(MainControl::DoubleAmmo());
    EXPECT_EQ(MainControl::GetPlayerFaction(), 2);
    EXPECT_TRUE(MainControl::IronMan());
    // The live value was 237.6 when saved, so the whole number shows that it came from the record.
    EXPECT_EQ(MainControl::GetProgress(), 237);
    EXPECT_EQ(TimeControl::GetTotalMin(), 3000);
    EXPECT_EQ(TimeControl::GetDay(), 3);
    EXPECT_EQ(TimeControl::GetHour(), 2);
    EXPECT_EQ(RscControl::GetCredits(), 1234);
    EXPECT_EQ(RscControl::GetSupplies(), 7);
    EXPECT_EQ(QuestManager::completedQuest, (std::vector<std::int32_t>{4, 1}));
    EXPECT_EQ(EncManager::hourSinceLastEnc, -17);
    EXPECT_TRUE(GameControl::raidingCivilian);
    EXPECT_TRUE(MainControl::IsInBattle());
    // The save was made during the launch, with SetBattleStarted never called, so the load must
    // return to that stage and not to a running battle.
    EXPECT_FALSE(MainControl::IsBattleStarted());
    EXPECT_EQ(MainControl::GetBattleCallbackID_W(), 5);
    EXPECT_EQ(MainControl::GetBattleCallbackID_L(), 6);
    // The restore only copies out of the record.
    EXPECT_EQ(SaveRecords::Text::Of(*SaveLoad::data), saved);
}

TEST_F(KVSaveDataGatherTest, AFailedLoadChangesNothing) {
    // A marker: an empty record holds 0 credits, so applying one by mistake would change the 321.
    RscControl::ResetValue(321, 1, 2);
    SaveLoad::ClearAllProgress();
    SaveLoad::Flush();
    for (std::int32_t slot : {0, 4}) {  // the wiped automatic slot, a slot never written
        EXPECT_FALSE(SaveLoad::Load(slot));
        EXPECT_EQ(RscControl::GetCredits(), 321);
    }
    // One message for each of the two slots tried.
    EXPECT_EQ(CountLog(engine::LogLevel::Info, "load failed"), 2);
}

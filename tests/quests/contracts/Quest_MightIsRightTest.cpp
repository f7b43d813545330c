// Might is right: its answers, the three convoys marked, renamed and slowed, the battles against
// the Trade Union, a win that destroys the convoy and counts (again for a convoy met again),
// "Wait" and a lost battle that mark it again, the debrief, and the recount at a restore.
#include "quests/contracts/Quest_MightIsRight.h"

#include "encounters/PortraitDB.h"
#include "quests/contracts/Quest_MightIsRight_Target.h"
#include "quests/framework/QuestManager.h"
#include "starmap/SMFloatingObject.h"
#include "ui/campaign/UIContractSummary.h"

#include "quests/contracts/ContractFixture.h"

#include <gmock/gmock.h>

namespace Korvane {
namespace {

using ::testing::AnyOf;
using ::testing::ElementsAre;

// Follows a contract whose targets are ships: three civilians are marked as convoys at the launch.
// TakeAndRead accepts the job, Convoys lists the ships marked at the moment, and Beat plays one
// visit up to the battle's result. Quest_MightIsRight::objective1 counts the convoys still to
// destroy, from 3 down to 0, where the debrief starts. Markers and counter are separate state, and
// the tests check that they agree after "Wait", a loss, a win and a load.
class Quest_MightIsRightTest : public ContractTest {
protected:
    std::shared_ptr<Quest> Contract() const {
        return QuestManager::GetQuest(Quest_MightIsRight::ID);
    }
    void TakeAndRead() {
        Take(Quest_MightIsRight::ID);
        EXPECT_EQ(walker.Node()->icon, PortraitDB::GetWest());
        OnePage();
        EXPECT_THAT(walker.Labels(), ElementsAre("Got it"));
        ASSERT_TRUE(walker.Pick("Got it"));
        EXPECT_FALSE(walker.IsOpen()) << "no second page";
    }
    static std::vector<SMFloatingObject*> Convoys() {
        std::vector<SMFloatingObject*> out;
        // Keeps the order of the civilian list and passes over empty entries, so the pointers
        // returned are not null. They are borrowed from the map.
        for (const auto& c : SMControl::GetCivilianList())
            if (c && c->HasQuest()) out.push_back(c.Get());
        return out;
    }
    // At the convoy, its page read and the battle fought.
    void Beat(SMFloatingObject& convoy, bool won) {
        ASSERT_TRUE(Visit(convoy));
        OnePage();
        ASSERT_TRUE(Fight("Attack", won));
        // A loss opens no page, so there is something to read and close only after a win.
        if (won) {
            OnePage();
            walker.Continue();
        }
    }
};

TEST_F(Quest_MightIsRightTest, TheContractsAnswers) {
    const auto q = Contract();
    EXPECT_EQ(q->GetName(), "Might Is Right");
    EXPECT_EQ(q->GetFaction(), "Syndicate");
    EXPECT_EQ(q->GetDesp(), "Show some people why messing with the syndicate is a bad idea");
    EXPECT_EQ(q->GetRewardDesp(), "rewards: 230credits");
    EXPECT_EQ(q->GetRewardCreditsEX(), 0);
    EXPECT_FALSE(q->IsFactionQuest());
    EXPECT_EQ(q->GetLocCountH(), 4);
    EXPECT_EQ(q->GetLocCountV(), 3);
    EXPECT_EQ(q->GetHostileCount(), 0);
    EXPECT_EQ(q->GetDistressCount(), 1);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(q->GetPOICount(), 2);
        EXPECT_THAT(q->GetCivilianCount(), AnyOf(5, 6));
    }
    QuestManager::playerSide = 0;
    EXPECT_TRUE(q->IsAvailable());
}

TEST_F(Quest_MightIsRightTest, TheFirstThreeConvoysAreMarkedRenamedAndSlowed) {
    TakeAndRead();
    const auto& civilians = SMControl::GetCivilianList();
    // Five is the lowest civilian count the contract gives: three to mark and at least two left
    // over as the contrast.
    ASSERT_GE(civilians.size(), 5u);
    for (std::size_t i = 0; i < civilians.size(); ++i) {
        SCOPED_TRACE(i);
        const SMFloatingObject& c = *civilians[i];
        // Marking goes by position in the list. With 5 civilians, indexes 0 to 2 are convoys and 3
        // and 4 stay ordinary ships.
        EXPECT_EQ(c.HasQuest(), i < 3);
        if (i < 3) {
            EXPECT_EQ(c.questEncID, 0);
            EXPECT_FALSE(c.hideQuest);
            EXPECT_EQ(c.objName, "Zen-Logistic's convoy");
            EXPECT_EQ(c.speed, 0.5f);
        } else {
            EXPECT_NE(c.objName, "Zen-Logistic's convoy");
        }
    }
    EXPECT_EQ(Quest_MightIsRight::objective1, 3);
    // The first 3 is fixed wording and the second follows objective1, so after one win the text
    // still says "Destroy 3" but "2 remaining".
    EXPECT_EQ(Contract()->GetObjectiveDesp(), "Destroy 3 Zen-Logistic's convoys\n\n - 3 remaining");
    // All three markers carry encounter number 0, so a single entry in the list serves every
    // convoy.
    ASSERT_EQ(Quest::encounterList.size(), 1u);
    EXPECT_NE(dynamic_cast<Quest_MightIsRight_Target*>(Quest::encounterList[0].get()), nullptr);
}

TEST_F(Quest_MightIsRightTest, WaitAndALossMarkTheConvoyAgainAWinDestroysAndCounts) {
    TakeAndRead();
    // One ship is kept for the whole test, so that "Wait", the loss and both wins act on the same
    // marker.
    SMFloatingObject& convoy = *Convoys()[0];
    ASSERT_TRUE(Visit(convoy));
    OnePage();
    EXPECT_THAT(walker.Labels(), ElementsAre("Attack", "Wait"));
    ASSERT_TRUE(walker.Pick("Wait"));
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_EQ(convoy.questEncID, 0);
    EXPECT_EQ(Quest_MightIsRight::objective1, 3);

    ASSERT_TRUE(Visit(convoy));
    OnePage();
    ASSERT_TRUE(walker.Pick("Attack"));
    ASSERT_TRUE(MainControl::IsInBattle());
    const Battle b = Started();
    EXPECT_EQ(b.fac, 2) << "the Trade Union, unchanged";
    EXPECT_EQ(b.difMul, 0.9f);
    EXPECT_EQ(b.surrender, -1.0f);
    LeaveBattle();
    EXPECT_FALSE(walker.FeedBattleResult(1)) << "no page after a loss";
    EXPECT_EQ(convoy.questEncID, 0) << "marked again";
    EXPECT_EQ(Quest_MightIsRight::objective1, 3);

    Beat(convoy, true);
    EXPECT_FALSE(convoy.IsActive()) << "the convoy is gone";
    EXPECT_EQ(Quest_MightIsRight::objective1, 2);
    EXPECT_EQ(Contract()->GetObjectiveDesp(), "Destroy 3 Zen-Logistic's convoys\n\n - 2 remaining");
    // Two convoys are left, so the wait has to pass without a debrief.
    walker.PassSeconds(1.5f);
    EXPECT_FALSE(walker.IsOpen());

    // The same convoy back on the map with its marker: beaten again, it counts again.
    convoy.SetActive(true);
    // The flag and the marker are put back along with the active state, so the ship can be visited
    // and fought as at the start.
    convoy.destroyed = false;
    convoy.SetQuest(0, false);
    Beat(convoy, true);
    // The count drops from 2 to 1 for a ship that had already been counted: it goes by wins, not
    // by different convoys.
    EXPECT_EQ(Quest_MightIsRight::objective1, 1);
}

TEST_F(Quest_MightIsRightTest, TheThirdWinBringsWestmansDebriefAndThePay) {
    TakeAndRead();
    // Taken once before the loop, so that three different ships are visited whatever a win does to
    // the markers.
    const auto convoys = Convoys();
    ASSERT_EQ(convoys.size(), 3u);
    for (SMFloatingObject* convoy : convoys) Beat(*convoy, true);
    EXPECT_EQ(Quest_MightIsRight::objective1, 0);
    ASSERT_TRUE(DebriefAfterTheWait());
    EXPECT_EQ(walker.Node()->icon, PortraitDB::GetWest());
    OnePage();
    walker.Continue();
    EXPECT_TRUE(QuestManager::questCompleted);
    EXPECT_TRUE(Quest_MightIsRight::completed);
    walker.PassSeconds(4.5f);
    ASSERT_TRUE(Korvane_UI::UIContractSummary::IsShowing());
    EXPECT_EQ(Korvane_UI::UIContractSummary::instance->base, 230);
}

TEST_F(Quest_MightIsRightTest, ARestoreKeepsTheConvoysAndRecountsNoneLeftCompletes) {
    TakeAndRead();
    // One win before the save makes the expected count 2, which tells a true recount from a reset
    // to the launch value of 3.
    Beat(*Convoys()[0], true);
    SaveAndLoad();
    EXPECT_EQ(Quest_MightIsRight::objective1, 2);
    const auto convoys = Convoys();
    ASSERT_EQ(convoys.size(), 2u);
    for (const SMFloatingObject* c : convoys) {
        EXPECT_EQ(c->objName, "Zen-Logistic's convoy");
        EXPECT_EQ(c->speed, 0.5f);
    }
    walker.PassSeconds(1.5f);
    EXPECT_FALSE(walker.IsOpen());

    // The saved count says 2, the map holds no marked convoy: the recount wins.
    for (SMFloatingObject* c : convoys) c->ClearQuest();
    SaveAndLoad();
    EXPECT_EQ(Quest_MightIsRight::objective1, 0);
    // The restore itself starts the debrief at 0 left. No battle or other encounter is needed to
    // set it off.
    ASSERT_TRUE(RunUntil([this] { return walker.IsOpen(); }, 3.0f, 0.02f)) << "the debrief";
    EXPECT_EQ(walker.Node()->icon, PortraitDB::GetWest());
}

}  // namespace
}  // namespace Korvane

// What every contract does the same way, through two of them: the bounty hunt (one place,
// completes on one event, a faction's) and the prison break (two places, counted): the offer
// gate by side, the launch and its markers, the re-marking check after a load, "Wait", the
// completion wait, a late check after completion, the join offer at a faction's debrief, and
// a restore taken during the completion wait.
#include "quests/contracts/Quest_BountyHunting.h"
#include "quests/contracts/Quest_BountyHunting_Loc1.h"
#include "quests/contracts/Quest_PrisonBreak.h"
#include "quests/contracts/Quest_PrisonBreak_Loc.h"

#include "encounters/PortraitDB.h"
#include "quests/framework/QuestManager.h"

#include "quests/contracts/ContractFixture.h"

#include <gmock/gmock.h>

namespace Korvane {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

using ContractShapeTest = ContractTest;

// The offer gate has two independent conditions: a count of zero, and for the bounty hunt a side
// that is not the Alliance.
TEST_F(ContractShapeTest, TheOfferGateIsNeverOfferedBeforeAndTheSide) {
    struct Case {
        std::int32_t side;  // -1 none, 0 Federation, 1 Alliance
        std::int32_t count;
        bool bounty, prison;
    };
    // The third row differs from the first only in the side, and there the bounty hunt closes
    // while the prison break stays open. The last row keeps no side and raises the count to 1,
    // which closes both.
    for (const Case c : {Case{-1, 0, true, true}, Case{0, 0, true, true}, Case{1, 0, false, true},
                         Case{-1, 1, false, false}}) {
        QuestManager::playerSide = c.side;
        Quest_BountyHunting::count = c.count;
        Quest_PrisonBreak::count = c.count;
        EXPECT_EQ(QuestManager::GetQuest(Quest_BountyHunting::ID)->IsAvailable(), c.bounty)
            << c.side << " " << c.count;
        EXPECT_EQ(QuestManager::GetQuest(Quest_PrisonBreak::ID)->IsAvailable(), c.prison)
            << c.side << " " << c.count;
    }
}

TEST_F(ContractShapeTest, ThePayLineAndThePayWithTheContractBonus) {
    const auto bounty = QuestManager::GetQuest(Quest_BountyHunting::ID);
    const auto prison = QuestManager::GetQuest(Quest_PrisonBreak::ID);
    EXPECT_EQ(bounty->GetRewardDesp(), "rewards: 220credits");
    EXPECT_EQ(prison->GetRewardDesp(), "rewards: 190credits");
    EXPECT_EQ(bounty->GetIcon(), PortraitDB::GetHQ());
    QuestManager::completedQuest = {0};
    EXPECT_EQ(bounty->GetRewardCredits(), 220);
    // The bonus goes by the length of the list less its first entry: three entries give 2 x 30 =
    // 60, so 220 becomes 280 and 190 becomes 250. The pay line above quotes the base alone.
    QuestManager::completedQuest = {0, 6, 7};
    EXPECT_EQ(bounty->GetRewardCredits(), 280) << "30 for each completed quest after the first";
    EXPECT_EQ(prison->GetRewardCredits(), 250);
}

TEST_F(ContractShapeTest, TheLaunchMakesTheObjectThisOneRaisesTheCountAndMarks) {
    Take(Quest_PrisonBreak::ID);
    EXPECT_EQ(Quest_PrisonBreak::count, 2);
    // The class holds its instance weakly, so it is locked for the comparison; equality shows that
    // the class and the manager mean the same object.
    EXPECT_EQ(Quest_PrisonBreak::instance.lock(), QuestManager::GetActiveQuest());
    // objective1 counts the prisons still open and objective2 those won. A won prison turns 2 and
    // 0 into 1 and 1, a lost one into 1 and 0.
    EXPECT_EQ(Quest_PrisonBreak::objective1, 2);
    EXPECT_EQ(Quest_PrisonBreak::objective2, 0);
    // Both prisons carry encounter id 0, so the single entry in the encounter list serves the two
    // places.
    EXPECT_THAT(MarkerIds(), ElementsAre(0, 0));
    ASSERT_EQ(Quest::encounterList.size(), 1u);
    EXPECT_NE(dynamic_cast<Quest_PrisonBreak_Loc*>(Quest::encounterList[0].get()), nullptr);
    EXPECT_TRUE(Quest_PrisonBreak::IsActive());
}

TEST_F(ContractShapeTest, ACheckWithAllMarkersPresentChangesNothing) {
    for (const std::int32_t idx : {Quest_BountyHunting::ID, Quest_PrisonBreak::ID}) {
        Take(idx);
        walker.PutAway();
        // The marked locations themselves are compared, not their ids: both prisons have id 0, so
        // a marker moved to another location would go unnoticed in MarkerIds.
        const auto before = Marked();
        QuestManager::VerifyQuest();
        EXPECT_EQ(Marked(), before) << idx;
        // A debrief opens only after the completion wait, so time has to pass before its absence
        // means anything.
        walker.PassSeconds(1.5f);
        EXPECT_FALSE(walker.IsOpen()) << idx << ": no debrief";
    }
}

TEST_F(ContractShapeTest, MissingMarkersComeBackForTheOpenObjectivesOnly) {
    Take(Quest_PrisonBreak::ID);
    walker.PutAway();
    for (SMLocation* loc : Marked()) loc->ClearQuest();
    QuestManager::VerifyQuest();
    EXPECT_THAT(MarkerIds(), ElementsAre(0, 0)) << "two prisons open";

    for (SMLocation* loc : Marked()) loc->ClearQuest();
    // Lowering objective1 by hand stands for one prison settled. The check marks as many places as
    // objective1 says are open, so one marker returns this time instead of two.
    Quest_PrisonBreak::objective1 = 1;
    QuestManager::VerifyQuest();
    EXPECT_THAT(MarkerIds(), ElementsAre(0)) << "one prison open";

    Take(Quest_BountyHunting::ID);
    walker.PutAway();
    for (SMLocation* loc : Marked()) loc->ClearQuest();
    QuestManager::VerifyQuest();
    EXPECT_THAT(MarkerIds(), ElementsAre(0)) << "the outpost again";
}

TEST_F(ContractShapeTest, WaitKeepsTheObjectivesAndMarksThePlaceAgain) {
    Take(Quest_PrisonBreak::ID);
    walker.PutAway();
    // The location is kept because the visit takes its marker; after that, the first entry of
    // Marked() would be the other prison.
    SMLocation* prison = Marked().at(0);
    ASSERT_TRUE(Visit(*prison));
    EXPECT_FALSE(prison->HasQuest()) << "the Quest action takes the marker";
    OnePage();
    ASSERT_THAT(walker.Labels(), ElementsAre("Attack!", "Wait"));
    ASSERT_TRUE(walker.Pick("Wait"));
    EXPECT_FALSE(walker.IsOpen());
    // "Wait" gives this very prison its encounter id back, so the total of two is the untouched
    // prison plus this one.
    EXPECT_EQ(prison->questEncID, 0);
    EXPECT_EQ(Marked().size(), 2u);
    EXPECT_EQ(Quest_PrisonBreak::objective1, 2);
    EXPECT_EQ(Quest_PrisonBreak::objective2, 0);
    ASSERT_TRUE(Visit(*prison)) << "the same prison can be entered again";
    OnePage();
    EXPECT_THAT(walker.Labels(), ElementsAre("Attack!", "Wait"));
}

TEST_F(ContractShapeTest, ALateCheckAfterCompletionDoesNothing) {
    Take(Quest_PrisonBreak::ID);
    walker.PutAway();
    QuestManager::CompleteQuest(true);
    EXPECT_TRUE(Quest_PrisonBreak::completed);
    EXPECT_FALSE(Quest_PrisonBreak::IsActive());
    // The time lets whatever follows completion come up, so that it is put away here and not
    // mistaken for a debrief in the loop below.
    walker.PassSeconds(5.0f);
    walker.PutAway();
    // Copied after the completion, so this contract is already in it and a second completion would
    // show as a difference.
    const auto completedList = QuestManager::completedQuest;
    // With 0 left an active contract would start its debrief, and with 1 left it would mark a
    // prison again. A completed one must do neither.
    for (const std::int32_t left : {0, 1}) {
        Quest_PrisonBreak::objective1 = left;
        Quest_PrisonBreak::CheckCompletion();
        walker.PassSeconds(1.5f);
        EXPECT_FALSE(walker.IsOpen()) << left << ": no debrief";
        EXPECT_TRUE(Marked().empty()) << left << ": no marker";
    }
    EXPECT_EQ(QuestManager::completedQuest, completedList);
}

class FactionDebriefTest : public ContractTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FactionDebriefTest, WithASideTheDebriefCompletesAtOnceWithoutOneTheOfferComesFirst) {
    const bool side = GetParam();
    // Set in both runs, so that the joined side is the only difference between them.
    QuestManager::introToFederation = true;
    if (side) QuestManager::JoinFaction(0);
    Take(Quest_BountyHunting::ID);
    walker.PutAway();
    // These calls replace the battle: the first records the success, the second finds the contract
    // finished and starts the wait before the debrief.
    Quest_BountyHunting::ObjectiveAchieved();
    Quest_BountyHunting::CheckCompletion();
    ASSERT_TRUE(DebriefAfterTheWait());
    const std::string page = OnePage();
    EXPECT_EQ(page, std::string("So you have got them. Excellent work. I'll send in a team for the "
                                "cleanup.\n\nYour work here is done.") +
                        (side ? "" : " Just one more thing."));
    walker.Continue();
    if (side) {
        EXPECT_TRUE(QuestManager::questCompleted);
        EXPECT_FALSE(walker.IsOpen());
        return;
    }
    // Without a side the same Continue leads to the offer, and the contract stays uncompleted
    // until the offer is answered and the page after it is continued.
    EXPECT_FALSE(QuestManager::questCompleted) << "the offer first";
    ASSERT_TRUE(walker.IsOpen());
    EXPECT_THAT(OnePage(), HasSubstr("Join the Federation as a privateer?"));
    ASSERT_TRUE(walker.Pick("No"));
    OnePage();
    walker.Continue();
    EXPECT_TRUE(QuestManager::questCompleted);
    EXPECT_THAT(QuestManager::completedQuest, ElementsAre(0, Quest_BountyHunting::ID));
}

INSTANTIATE_TEST_SUITE_P(Side, FactionDebriefTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Joined" : "NoSide"; });

TEST_F(ContractShapeTest, ARestoreDuringTheCompletionWaitStartsTheDebriefAgain) {
    Take(Quest_PrisonBreak::ID);
    walker.PutAway();
    for (SMLocation* loc : Marked()) loc->ClearQuest();
    // One win and one loss take objective1 from 2 to 0 and objective2 from 0 to 1. The markers
    // were cleared by hand first because no visit took them.
    Quest_PrisonBreak::ObjectiveAchieved(true);
    Quest_PrisonBreak::ObjectiveAchieved(false);
    // Saved in the second before the debrief: the wait is not saved, the caches are.
    SaveAndLoad();
    EXPECT_EQ(Quest_PrisonBreak::objective1, 0);
    EXPECT_EQ(Quest_PrisonBreak::objective2, 1);
    EXPECT_TRUE(Marked().empty()) << "no prison is marked again";
    ASSERT_TRUE(DebriefAfterTheWait());
    EXPECT_THAT(OnePage(), StartsWith("Not perfect, but I'll take what I can get."));
    walker.Continue();
    EXPECT_TRUE(QuestManager::questCompleted);
    // One prison won of the two earns 60 extra.
    EXPECT_EQ(QuestManager::GetActiveQuest()->GetRewardCreditsEX(), 60);
}

TEST_F(ContractShapeTest, ARestoredBountyHuntReplaysTheOutpost) {
    Take(Quest_BountyHunting::ID);
    walker.PutAway();
    // Saved after the Quest action took the marker: the hunt saves no progress of its own,
    // so after the load the gang is met again.
    for (SMLocation* loc : Marked()) loc->ClearQuest();
    SaveAndLoad();
    // With nothing saved to tell a visited outpost from an unvisited one, the load finds an active
    // contract without a marker and marks the place again.
    EXPECT_EQ(QuestManager::GetQuestProgressCached1(), 0);
    EXPECT_THAT(MarkerIds(), ElementsAre(0));
    walker.PassSeconds(1.5f);
    EXPECT_FALSE(walker.IsOpen());
    ASSERT_TRUE(Visit(*Marked()[0]));
    OnePage();
    EXPECT_THAT(walker.Labels(), ElementsAre("Demand that they surrender", "Attack"));
}

}  // namespace
}  // namespace Korvane

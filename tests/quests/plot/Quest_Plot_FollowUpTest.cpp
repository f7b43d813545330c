// The follow-up step: its answers, the side and rival names for each company, the liaison's
// briefing whose two choices lead to the same page, the Syndicate battle at the outpost with
// surrender odds 0, Westman's five pages after either result, and cutscene 3 before the payout.
#include "quests/plot/Quest_Plot_FollowUp.h"

#include "encounters/PortraitDB.h"
#include "quests/framework/QuestManager.h"
#include "starmap/SMLocation.h"

#include "quests/plot/PlotFixture.h"

#include <gmock/gmock.h>

namespace Korvane {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// The playthrough tests call TakeAndRead, then Outpost, then Report, in that order, because each
// helper asserts the state the one before it leaves: a closed walker with marker 0 on the map,
// then a closed walker with the debrief still to come. A failed ASSERT inside a helper returns
// from that helper alone, so the calling test still runs its next step and may report follow-on
// failures.
class Quest_Plot_FollowUpTest : public PlotTest {
protected:
    std::shared_ptr<Quest> Step3() const { return QuestManager::GetQuest(Quest_Plot_FollowUp::ID); }
    // Taken after six quests; the briefing read through the choice given.
    void TakeAndRead(std::int32_t side, const std::string& choice) {
        Start(Quest_Plot_FollowUp::ID, 6, side);
        ReadAndContinue();
        walker.ReadPages();
        // ElementsAre pins both the labels and their order, so choice has to be one of these two
        // strings or the Pick below fails.
        ASSERT_THAT(walker.Labels(), ElementsAre("Any idea what to look for?", "Very well"));
        ASSERT_TRUE(walker.Pick(choice));
        walker.ReadPages();
        // This check does not depend on choice, which is how the tests show that both answers lead
        // to one page: two of them pass "Very well", the lost battle passes the question.
        EXPECT_THAT(walker.Node()->mainText.at(0), StartsWith("Our intel suggests the orders to "));
        walker.Continue();
        ASSERT_FALSE(walker.IsOpen());
    }
    // The outpost, its battle with the result given, and Westman's call read through.
    void Outpost(bool won, const std::string& side) {
        // Exactly one marker may be on the map, with encounter id 0; a leftover second one fails
        // here, before Marked()[0] is used.
        ASSERT_THAT(MarkerIds(), ElementsAre(0));
        ASSERT_TRUE(Visit(*Marked()[0]));
        ASSERT_TRUE(ReadAndPick("Investigate further"));
        EXPECT_THAT(OnePage(), EndsWith("You are under attack!"));
        ASSERT_TRUE(walker.Pick("To battle station"));
        ASSERT_TRUE(MainControl::IsInBattle());
        const Battle b = Started();
        EXPECT_EQ(b.fac, 3);
        EXPECT_EQ(b.difMul, 1.2f);
        // The vector is compared whole and exactly, so its length, its order and each value count.
        EXPECT_EQ(b.odds, (std::vector<float>{1, 0, 1, 1}));
        EXPECT_EQ(b.surrender, 0.0f) << "not the -1 of the other plot battles";
        LeaveBattle();
        // The battle result is 0 for a win and 1 for a loss, the reverse of the bool. Both results
        // must open a page, and from here down nothing looks at won any more, so a loss has to
        // walk through the same nodes as a win.
        ASSERT_TRUE(walker.FeedBattleResult(won ? 0 : 1));
        ReadAndContinue();
        EXPECT_EQ(walker.Node()->icon, PortraitDB::GetWest());
        ASSERT_TRUE(ReadAndPick("Explain the reason you are here"));
        // The runs of 9 and 37 spaces are part of the page text and are matched exactly. Building
        // them from a count keeps them readable and guards them against an editor that trims or
        // joins blanks.
        EXPECT_THAT(OnePage(), HasSubstr("?" + std::string(9, ' ') + "\n\nStrange..." +
                                         std::string(37, ' ') + "\n\n"));
        ASSERT_TRUE(walker.Pick("Explain about the secured comm device"));
        EXPECT_EQ(walker.Node()->icon, nullptr);
        ReadAndContinue();
        EXPECT_THAT(OnePage(), StartsWith("If you are right..." + std::string(51, ' ') + "\n\n"));
        // The label itself carries the side's name, so a page built for the wrong company fails at
        // this Pick and not just in the text check after it.
        ASSERT_TRUE(walker.Pick("About The " + side + "..."));
        EXPECT_THAT(OnePage(), HasSubstr("Allow me to make a few calls. I do have a few friends "
                                         "within the " +
                                         side + " higher up. "));
        walker.Continue();
        ASSERT_FALSE(walker.IsOpen());
    }
    // The report a second later, then cutscene 3 and the payout.
    void Report(const std::string& side) {
        ASSERT_TRUE(DebriefAfterTheWait());
        // The page is compared whole, with the side's name in two places, so a name taken from the
        // wrong company in either one shows up.
        EXPECT_EQ(OnePage(), "You report back to " + side +
                                 " HQ with what you have found.\n\nIt seems that Westman has "
                                 "worked his magic. The " +
                                 side +
                                 " seems content with the lack of new info despite the "
                                 "promising lead.\n\nThey even consider the contract fulfilled "
                                 "and agree to pay you in full.");
        walker.Continue();
        const Paid paid = CutsceneThenPayout(3);
        // Taken after six quests, the 280 grows by 30 for five of them: 280 + 150 = 430. The
        // answers test reads the plain 280 because it never goes through Start.
        EXPECT_EQ(paid.base, 280 + 5 * 30);
        EXPECT_EQ(paid.extra, 0);
        EXPECT_TRUE(Quest_Plot_FollowUp::completed);
        EXPECT_EQ(QuestManager::GetQuestStage(), 3);
    }
};

TEST_F(Quest_Plot_FollowUpTest, TheQuestsAnswers) {
    QuestManager::JoinFaction(0);
    const auto q = Step3();
    EXPECT_EQ(q->GetName(), "Covert Reconnaissance");
    EXPECT_EQ(q->GetFaction(), "Federation");
    EXPECT_EQ(q->GetIcon(), PortraitDB::GetHQ());
    EXPECT_EQ(q->GetDesp(),
              "Confidential. You will be briefed further once you accepted the contract.");
    EXPECT_EQ(q->GetObjectiveDesp(),
              "Investigate the marked location in starmap for any unusual activities");
    EXPECT_EQ(q->GetRewardDesp(), "rewards: 280credits");
    EXPECT_EQ(q->GetRewardCreditsEX(), 0);
    EXPECT_EQ(q->GetLocCountH(), 5);
    EXPECT_EQ(q->GetLocCountV(), 2);
    EXPECT_EQ(q->GetPOICount(), 2);
    // Without a side, which is -1 here, the quest answers as the Alliance. That is why the lost
    // battle test starts with -1 and then expects "Alliance" in the pages.
    QuestManager::JoinFaction(-1);
    EXPECT_EQ(q->GetFaction(), "Alliance");
}

TEST_F(Quest_Plot_FollowUpTest, WithoutASideTheAllianceBriefsAgainstTheFederation) {
    Start(Quest_Plot_FollowUp::ID, 6, -1);
    EXPECT_EQ(walker.Node()->icon, PortraitDB::GetAlliance());
    // The whole page is compared character for character, including the trailing space, so any
    // edit to the briefing text has to be repeated here.
    EXPECT_EQ(OnePage(),
              "Captain, what I'm about to disclose is a Alliance military secret.\n\nThanks to "
              "your intel we have managed to learn a great deal.We have also cracked the "
              "encrypted datapad you recovered from the Federation base. There's more than the "
              "Federation at work here.\n\nThe task force that attacked Veradine-Prime was "
              "taking from order outside the ranks of the Federation. We have traced their "
              "source of the communication back to a remote mining outpost in Federation "
              "space. ");
    walker.Continue();
    EXPECT_THAT(OnePage(), HasSubstr("The Federation will attack our units on sight. "));
}

TEST_F(Quest_Plot_FollowUpTest, AWonBattleThenWestmanThenCutsceneThree) {
    TakeAndRead(0, "Very well");
    Outpost(true, "Federation");
    Report("Federation");
}

TEST_F(Quest_Plot_FollowUpTest, ALostBattleLeadsToTheSameCallAndTheSameEnd) {
    TakeAndRead(-1, "Any idea what to look for?");
    Outpost(false, "Alliance");
    Report("Alliance");
}

TEST_F(Quest_Plot_FollowUpTest, ALoadBeforeTheOutpostPutsTheMarkerBack) {
    TakeAndRead(1, "Very well");
    // Clearing the markers before the save leaves the load nothing to carry over, so the marker
    // found afterwards must have been placed by the restore. The outpost is then played to the
    // payout to show that the new marker leads to a working encounter.
    for (const auto& loc : SMControl::GetLocationList()) loc->ClearQuest();
    SaveAndLoad();
    EXPECT_THAT(MarkerIds(), ElementsAre(0));
    Outpost(true, "Alliance");
    Report("Alliance");
}

}  // namespace
}  // namespace Korvane

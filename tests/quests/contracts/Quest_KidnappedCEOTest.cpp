// The kidnapped executive: its answers, Westman's briefing, the hideout with "Wait" and a lost
// battle that only mark it again, the bribe paid on continuing on top of the contract pay, and
// the one-page or two-page debrief.
#include "quests/contracts/Quest_KidnappedCEO.h"

#include "core/RscControl.h"
#include "encounters/PortraitDB.h"
#include "presentation/UIText.h"
#include "quests/contracts/Quest_KidnappedCEO_Dest.h"
#include "quests/framework/QuestManager.h"
#include "ui/campaign/UIContractSummary.h"

#include "quests/contracts/ContractFixture.h"

#include <gmock/gmock.h>

namespace Korvane {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;

// Plays the contract as a player would, through the walker's pages and answers, and checks the
// state the quest leaves behind. The shared path is Take, which opens the briefing, then
// ToTheHideout, which stores the one marked location in hideout and stops at its answers. The
// outcome is read from statics such as Quest_KidnappedCEO::objective1 and
// QuestManager::questCompleted, so pages, battles and waits have to be played in game order.
class Quest_KidnappedCEOTest : public ContractTest {
protected:
    std::shared_ptr<Quest> Job() const { return QuestManager::GetQuest(Quest_KidnappedCEO::ID); }
    // The briefing answered; the ship at the hideout with its first page read.
    void ToTheHideout() {
        // Take must have opened the briefing before this, since the first step reads the page on
        // show.
        OnePage();
        ASSERT_TRUE(walker.Pick("Got it"));
        EXPECT_EQ(OnePage(), "Good. I know you won't let me down.");
        walker.Continue();
        ASSERT_FALSE(walker.IsOpen());
        ASSERT_EQ(Marked().size(), 1u);
        hideout = Marked()[0];
        ASSERT_TRUE(Visit(*hideout));
        OnePage();
    }
    // Null until ToTheHideout has found the marker. A borrowed pointer to a location of the map,
    // not owned by the fixture.
    SMLocation* hideout = nullptr;
};

TEST_F(Quest_KidnappedCEOTest, TheContractsAnswers) {
    const auto q = Job();
    EXPECT_EQ(q->GetName(), "Kidnapped CEO");
    EXPECT_EQ(q->GetFaction(), "Anonymous");
    EXPECT_EQ(q->GetDesp(),
              "You are required to handle a rather delicate situation involve a kidnapping");
    EXPECT_EQ(q->GetObjectiveDesp(), "Find and neutralize the kidnapper along with the hostage");
    EXPECT_EQ(q->GetRewardDesp(), "rewards: 200credits");
    EXPECT_EQ(q->GetRewardCreditsEX(), 0);
    EXPECT_FALSE(q->IsFactionQuest());
    EXPECT_EQ(q->GetLocCountH(), 4);
    EXPECT_EQ(q->GetLocCountV(), 2);
    EXPECT_EQ(q->GetHostileCount(), 1);
    EXPECT_EQ(q->GetDistressCount(), 1);
    // The civilian count may be 4 or 5 from call to call, so one call could miss a value outside
    // the range.
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(q->GetPOICount(), 2);
        EXPECT_THAT(q->GetCivilianCount(), ::testing::AnyOf(4, 5));
    }
}

TEST_F(Quest_KidnappedCEOTest, WaitAndALostBattleOnlyMarkTheHideoutAgain) {
    Take(Quest_KidnappedCEO::ID);
    EXPECT_EQ(walker.Node()->icon, PortraitDB::GetWest());
    ToTheHideout();
    // A failed ASSERT in ToTheHideout returns from that helper only, not from this test, so the
    // pointer is checked before it is used.
    ASSERT_NE(hideout, nullptr);
    ASSERT_THAT(walker.Labels(), ElementsAre("Attack", "Wait"));
    ASSERT_TRUE(walker.Pick("Wait"));
    // Encounter 0 is on the location again, which is what lets the second visit below open the
    // same page.
    EXPECT_EQ(hideout->questEncID, 0);

    ASSERT_TRUE(Visit(*hideout));
    OnePage();
    ASSERT_TRUE(walker.Pick("Attack"));
    ASSERT_TRUE(MainControl::IsInBattle());
    const Battle b = Started();
    EXPECT_GE(b.fac, 4);
    EXPECT_LE(b.fac, 11);
    EXPECT_EQ(b.difMul, 1.0f);
    EXPECT_EQ(b.odds, (std::vector<float>{0.5f, 0, 0, 1}));
    EXPECT_EQ(b.surrender, -1.0f);
    LeaveBattle();
    // Result 1 is a loss. The return value tells whether a page opened for it.
    EXPECT_FALSE(walker.FeedBattleResult(1)) << "no page after a loss";
    EXPECT_EQ(hideout->questEncID, 0);
    EXPECT_FALSE(QuestManager::questCompleted);
    // A debrief would open only after a short wait, so time has to pass before its absence proves
    // anything.
    walker.PassSeconds(1.5f);
    EXPECT_FALSE(walker.IsOpen());
}

// Adds a parameter to the existing fixture, true for accepting the bribe, so both runs share
// ToTheHideout with the plain tests.
class BribeTest : public Quest_KidnappedCEOTest, public ::testing::WithParamInterface<bool> {};

TEST_P(BribeTest, TheBribePaidOnContinuingPlusTheContractPayAndTheMatchingDebrief) {
    const bool accept = GetParam();
    Take(Quest_KidnappedCEO::ID);
    ToTheHideout();
    ASSERT_TRUE(Fight("Attack", true));
    EXPECT_THAT(OnePage(), EndsWith("Accepting the offer would give you " +
                                    Korvane_UI::UIText::WrapTextGain("50 credits") +
                                    " more than finishing the contract."));
    ASSERT_THAT(walker.Labels(), ElementsAre("Accept", "Decline"));
    // Taken before the answer, so that the unchanged balance on the open page and the payment on
    // Continue are measured from the same point.
    const std::int32_t before = RscControl::GetCredits();
    ASSERT_TRUE(walker.Pick(accept ? "Accept" : "Decline"));
    const std::string page = OnePage();
    EXPECT_THAT(page, EndsWith("Time to report back."));
    EXPECT_EQ(RscControl::GetCredits(), before) << "paid on continuing";
    walker.Continue();
    const std::int32_t bribe = RscControl::GetCredits() - before;
    // The floor is 50 + 45 = 95. The sum varies, so no upper bound is set.
    if (accept) {
        // the page's 50 over the usual reward: 45 to 69, the easy setting and the stage on top.
        EXPECT_GE(bribe, 95);
        // The page must name the sum really paid, so the text is searched for the measured
        // difference and not for a fixed number.
        EXPECT_NE(page.find(Korvane_UI::UIText::WrapTextGain(std::to_string(bribe) + " credits")),
                  std::string::npos);
        // objective1 records the choice, 0 for accepted and 1 for declined, and the length of the
        // debrief goes with it.
        EXPECT_EQ(Quest_KidnappedCEO::objective1, 0);
    } else {
        EXPECT_EQ(bribe, 0);
        EXPECT_EQ(Quest_KidnappedCEO::objective1, 1);
    }

    ASSERT_TRUE(DebriefAfterTheWait());
    // Accepting puts a report in front of Westman's page, and closing that report must not
    // complete the contract yet. Declining starts at Westman's page.
    if (accept) {
        EXPECT_EQ(walker.Node()->icon, nullptr) << "the report is narration";
        OnePage();
        walker.Continue();
        EXPECT_FALSE(QuestManager::questCompleted);
    }
    EXPECT_EQ(walker.Node()->icon, PortraitDB::GetWest());
    OnePage();
    // The bribe is already in this balance, so the last check measures the contract pay alone.
    const std::int32_t credits = RscControl::GetCredits();
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_TRUE(QuestManager::questCompleted);
    EXPECT_TRUE(Quest_KidnappedCEO::completed);
    walker.PassSeconds(4.5f);
    const auto* summary = Korvane_UI::UIContractSummary::instance.Get();
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->base, 200) << "the same pay either way";
    walker.TakePayout();
    EXPECT_EQ(RscControl::GetCredits(), credits + summary->totalCreditGain);
}

INSTANTIATE_TEST_SUITE_P(Offer, BribeTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Accepted" : "Declined"; });

TEST_F(Quest_KidnappedCEOTest, ARestoreBeforeTheDebriefReplaysTheHideout) {
    Take(Quest_KidnappedCEO::ID);
    walker.PutAway();
    // With the markers gone before the save, the one found after the load must come from the
    // quest's restore and not from the saved map.
    for (SMLocation* loc : Marked()) loc->ClearQuest();
    SaveAndLoad();
    EXPECT_THAT(MarkerIds(), ElementsAre(0));
    ASSERT_TRUE(Visit(*Marked()[0]));
    OnePage();
    EXPECT_THAT(walker.Labels(), ElementsAre("Attack", "Wait"));
}

}  // namespace
}  // namespace Korvane

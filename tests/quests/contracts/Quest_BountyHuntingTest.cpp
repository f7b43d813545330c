// The bounty hunt: its answers, the Federation's briefing (after its introduction), the outpost
// with its two ways into the one battle, and both results through the debrief to the payout.
#include "quests/contracts/Quest_BountyHunting.h"

#include "core/RscControl.h"
#include "encounters/PortraitDB.h"
#include "quests/framework/QuestManager.h"
#include "ui/campaign/UIContractSummary.h"

#include "quests/contracts/ContractFixture.h"

#include <gmock/gmock.h>

namespace Korvane {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;

// Plays the bounty contract page by page through the walker and checks the texts, the marked
// location, the battle set up at the outpost, the objective and the payout. The fixture covers the
// shared path: the briefing is read until the walker closes, then the single marked location is
// visited, which leaves the walker at the choice that leads to the battle. The parameterised class
// built on it carries one run each for a win and a loss through the debrief to the credits. The
// contract has to be taken before the helper is called, because the helper starts from the open
// briefing.
class Quest_BountyHuntingTest : public ContractTest {
protected:
    std::shared_ptr<Quest> Hunt() const { return QuestManager::GetQuest(Quest_BountyHunting::ID); }
    // The briefing read through; the ship at the outpost with its first page read.
    void ToTheOutpost() {
        // Looping until the walker closes lets the same helper serve a briefing with or without
        // the introduction page in front of it.
        while (walker.IsOpen()) {
            OnePage();
            walker.Continue();
        }
        // The size check guards the index on the next line. A failed ASSERT leaves only this
        // helper, not the test that called it.
        ASSERT_EQ(Marked().size(), 1u);
        ASSERT_TRUE(Visit(*Marked()[0]));
        OnePage();
    }
};

TEST_F(Quest_BountyHuntingTest, TheContractsAnswers) {
    const auto q = Hunt();
    EXPECT_EQ(q->GetName(), "Bounty Hunting");
    EXPECT_EQ(q->GetFaction(), "Federation");
    EXPECT_EQ(q->GetDesp(),
              "A notorious crew has been spotted in the area. Bring them in dead or alive.");
    EXPECT_EQ(q->GetObjectiveDesp(), "Confront Blackhand. Apprehend or neutralize the gang");
    EXPECT_EQ(q->GetRewardCreditsEX(), 0);
    EXPECT_TRUE(q->IsFactionQuest());
    EXPECT_EQ(q->GetLocCountH(), 5);
    EXPECT_EQ(q->GetLocCountV(), 2);
    EXPECT_EQ(q->GetHostileCount(), 1);
    EXPECT_EQ(q->GetDistressCount(), 1);
    // The civilian count may be 5 or 6, so one read would prove little; twelve reads also show
    // that the POI count stays at 2.
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(q->GetPOICount(), 2);
        EXPECT_THAT(q->GetCivilianCount(), ::testing::AnyOf(5, 6));
    }
}

TEST_F(Quest_BountyHuntingTest, TheFederationIntroducesItselfOnceBeforeTheBriefing) {
    // Clearing the flag is what puts the introduction page in front of the briefing.
    QuestManager::introToFederation = false;
    Take(Quest_BountyHunting::ID);
    EXPECT_EQ(walker.Node()->icon, PortraitDB::GetFederation());
    EXPECT_EQ(OnePage(), QuestManager::GetFederationIntroText(""));
    walker.Continue();
    // The flag has to be set as soon as the introduction is left, while the briefing page is still
    // open.
    EXPECT_TRUE(QuestManager::introToFederation);
    EXPECT_EQ(walker.Node()->icon, PortraitDB::GetFederation());
    EXPECT_THAT(OnePage(), EndsWith("Get it done."));
    EXPECT_TRUE(walker.Labels().empty());
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
    // Matches the whole list, so a second marker or another encounter id fails here.
    EXPECT_THAT(MarkerIds(), ElementsAre(0));
    EXPECT_EQ(Quest_BountyHunting::objective1, 0);
}

TEST_F(Quest_BountyHuntingTest, DemandingSurrenderOnlyAddsAPageBeforeTheSameBattle) {
    // Both answers run through the same expectations, which is how the test shows that the extra
    // page changes nothing about the battle.
    for (const bool demand : {true, false}) {
        SCOPED_TRACE(demand ? "demand" : "attack");
        Take(Quest_BountyHunting::ID);
        ToTheOutpost();
        ASSERT_THAT(walker.Labels(), ElementsAre("Demand that they surrender", "Attack"));
        if (demand) {
            ASSERT_TRUE(walker.Pick("Demand that they surrender"));
            EXPECT_THAT(OnePage(), EndsWith("It is going to be a fight."));
            EXPECT_TRUE(walker.Labels().empty());
            walker.Continue();
        } else {
            ASSERT_TRUE(walker.Pick("Attack"));
        }
        ASSERT_TRUE(MainControl::IsInBattle());
        const Battle b = Started();
        // The enemy faction is held only to the range 4 to 11, both ends included, so the test
        // does not depend on which one comes up.
        EXPECT_GE(b.fac, 4);
        EXPECT_LE(b.fac, 11);
        EXPECT_EQ(b.difMul, 1.2f);
        EXPECT_EQ(b.odds, (std::vector<float>{0, 0, 0, 1}));
        EXPECT_EQ(b.surrender, -1.0f);
        // No battle result is fed in this test, so the round is cut short here and the walker put
        // away before the contract is taken again.
        LeaveBattle();
        walker.PutAway();
    }
}

// The parameter tells whether the battle is won. A separate class is needed because googletest
// does not let TEST_F and TEST_P share one suite.
class BountyResultTest : public Quest_BountyHuntingTest,
                         public ::testing::WithParamInterface<bool> {};

TEST_P(BountyResultTest, AWinPaysAndALossFailsWithNoJoinOffer) {
    const bool won = GetParam();
    QuestManager::introToFederation = true;
    Take(Quest_BountyHunting::ID);
    ToTheOutpost();
    ASSERT_TRUE(Fight("Attack", won));
    EXPECT_THAT(OnePage(), EndsWith(won ? "Time to claim the bounty."
                                        : "Your target has gotten away. You have no choice now "
                                          "but to report back."));
    walker.Continue();
    // A loss leaves the objective at 0, yet the debrief must still follow, so the contract can end
    // without the objective being met.
    EXPECT_EQ(Quest_BountyHunting::objective1, won ? 1 : 0);
    ASSERT_TRUE(DebriefAfterTheWait());
    EXPECT_EQ(walker.Node()->icon, PortraitDB::GetFederation());
    const std::string debrief = OnePage();
    // A win has two pages more than a loss: the offer to join, answered with "No", and the reply
    // to that answer. A loss has a single debrief page.
    if (won) {
        EXPECT_THAT(debrief, EndsWith(" Just one more thing."));
        walker.Continue();
        EXPECT_THAT(OnePage(), ::testing::HasSubstr("Join the Federation as a privateer?"));
        ASSERT_TRUE(walker.Pick("No"));
        OnePage();
    } else {
        EXPECT_EQ(debrief, "Well, shit happens I guess. We will get them someday.");
    }
    // Read before the last page is left, so that a payment made on closing, or later by the
    // summary, shows up in the comparison below.
    const std::int32_t credits = RscControl::GetCredits();
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen()) << "no join offer after a failure";
    EXPECT_TRUE(Quest_BountyHunting::completed);
    // The contract is added behind the entry 0 after a loss as well as after a win.
    EXPECT_THAT(QuestManager::completedQuest, ElementsAre(0, Quest_BountyHunting::ID));
    walker.PassSeconds(4.5f);
    if (won) {
        const auto* summary = Korvane_UI::UIContractSummary::instance.Get();
        ASSERT_NE(summary, nullptr);
        EXPECT_EQ(summary->base, 220);
        EXPECT_EQ(summary->extra, 0);
        walker.TakePayout();
        // Compared with the summary's own total rather than with 220, so the check holds whatever
        // else the summary adds to the base.
        EXPECT_EQ(RscControl::GetCredits(), credits + summary->totalCreditGain);
    } else {
        EXPECT_EQ(RscControl::GetCredits(), credits) << "a failed contract pays nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(Result, BountyResultTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Won" : "Lost"; });

}  // namespace
}  // namespace Korvane

// Counter reconnaissance: its answers by the company's side (the offer text's article, the
// rival in every text, the rival's forces at the recon camp), the recon camp kept marked by a
// loss, the smugglers done with when left, and the pay of 280 without contract bonus through
// the payout summary.
#include "quests/contracts/Quest_CounterRecon.h"

#include "core/RscControl.h"
#include "quests/framework/QuestManager.h"
#include "ui/campaign/UIContractSummary.h"

#include "quests/contracts/ContractFixture.h"

#include <gmock/gmock.h>

namespace Korvane {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// The company's side: 0 Federation, 1 Alliance.
class Quest_CounterReconTest : public ContractTest, public ::testing::WithParamInterface<int> {
protected:
    // Own and Rival name opposite sides for the same parameter: with 1 the company is Alliance and
    // the rival Federation. Every expected text that names a side is built from them.
    std::string Own() const { return GetParam() == 0 ? "Federation" : "Alliance"; }
    std::string Rival() const { return GetParam() == 0 ? "Alliance" : "Federation"; }
    std::shared_ptr<Quest> Recon() const { return QuestManager::GetQuest(Quest_CounterRecon::ID); }
    // Takes the contract and leaves the walker closed with both camps marked. The side is set
    // first because the briefing names the rival. The briefing's first page is left by its answer
    // "Got it", the second by continuing.
    void TakeAndRead() {
        QuestManager::playerSide = GetParam();
        Quest_CounterRecon::count = 1;
        Take(Quest_CounterRecon::ID);
        EXPECT_EQ(walker.Node()->icon, Quest::GetFacPortrait());
        EXPECT_THAT(OnePage(), ::testing::HasSubstr("We suspect they are " + Rival() +
                                                    " reconnaissance team. "));
        ASSERT_TRUE(walker.Pick("Got it"));
        EXPECT_EQ(OnePage(),
                  "Good, your targets last known position has been uploaded to your map.\n\n"
                  "Good hunting!");
        walker.Continue();
        ASSERT_FALSE(walker.IsOpen());
        ASSERT_THAT(MarkerIds(), UnorderedElementsAre(0, 1));
    }
    // Looks a camp up by encounter id, 0 for the recon team and 1 for the smugglers, as their
    // order on the map is not fixed. Gives null once the camp is no longer marked.
    static SMLocation* MarkedWith(std::int32_t id) {
        for (SMLocation* loc : Marked())
            if (loc->questEncID == id) return loc;
        return nullptr;
    }
    // Attacks the recon team and feeds the result. The helper checks nothing about progress,
    // because a win and a loss differ there and the calling test knows which it wants.
    void AtTheReconCamp(bool won) {
        SMLocation* camp = MarkedWith(0);
        ASSERT_NE(camp, nullptr);
        ASSERT_TRUE(Visit(*camp));
        EXPECT_EQ(OnePage(),
                  "You reach the designated waypoint. It wasn't long before you pick up the "
                  "trail of your target.\n\nFollowing the trail, you have managed to track down "
                  "your target to a makeshift camp. The intel is right after all, this is "
                  "indeed a small " +
                      Rival() + " recon team.\n\n");
        ASSERT_THAT(walker.Labels(), ElementsAre("Attack", "Wait"));
        ASSERT_TRUE(walker.Pick("Attack"));
        ASSERT_TRUE(MainControl::IsInBattle());
        // The enemy is the rival's own force: faction 1 for a Federation company, 0 for an
        // Alliance one.
        EXPECT_EQ(Started(), (Battle{GetParam() == 0 ? 1 : 0, 1.0f, {1, 0, 0, 0.75f}, -1.0f}));
        LeaveBattle();
        // False is expected for a win as well as a loss, so callers have no page to read or leave
        // afterwards.
        EXPECT_FALSE(walker.FeedBattleResult(won ? 0 : 1)) << "no page after the battle";
    }
    // Settles the smugglers' camp without a battle; the walker closes on the answer itself, with
    // no further page.
    void LeaveTheSmugglers() {
        SMLocation* camp = MarkedWith(1);
        ASSERT_NE(camp, nullptr);
        ASSERT_TRUE(Visit(*camp));
        OnePage();
        ASSERT_THAT(walker.Labels(), ElementsAre("Attack Anyway", "Leave"));
        ASSERT_TRUE(walker.Pick("Leave"));
        EXPECT_FALSE(walker.IsOpen());
        EXPECT_FALSE(MainControl::IsInBattle());
    }
};

TEST_P(Quest_CounterReconTest, TheContractsAnswersFollowTheSide) {
    QuestManager::playerSide = GetParam();
    const auto q = Recon();
    EXPECT_EQ(q->GetName(), "Counter Reconnaissance");
    EXPECT_EQ(q->GetFaction(), Own());
    // The article has to fit the name that follows: "An Alliance territory" but "A Federation
    // territory".
    EXPECT_EQ(q->GetDesp(), std::string(GetParam() == 1 ? "An" : "A") + " " + Own() +
                                " territory is under threat from potential " + Rival() +
                                " invasion. The " + Own() + " is asking for your assistance.");
    EXPECT_EQ(q->GetObjectiveDesp(),
              "Investigate the unknown warbands. Neutralize them if they are " + Rival() + "'s.");
    EXPECT_EQ(q->GetRewardDesp(), "rewards: 280credits");
    EXPECT_EQ(q->GetRewardCreditsEX(), 0);
    EXPECT_FALSE(q->IsFactionQuest());
    EXPECT_EQ(q->GetLocCountH(), 5);
    EXPECT_EQ(q->GetLocCountV(), 2);
    EXPECT_EQ(q->GetHostileCount(), 1);
    EXPECT_EQ(q->GetDistressCount(), 1);
    // Read repeatedly because the civilian count may be 5 or 6 from one call to the next, while
    // the POI count must not move from 2.
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(q->GetPOICount(), 2);
        EXPECT_THAT(q->GetCivilianCount(), ::testing::AnyOf(5, 6));
    }
    // Only the length of the completed list changes between these rounds, so an equal reward shows
    // that the number of contracts done has no effect on it.
    for (const std::size_t done : {1u, 2u, 6u}) {
        QuestManager::completedQuest.assign(done, 0);
        EXPECT_EQ(q->GetRewardCredits(), 280) << done << " completed: no contract bonus";
    }
    EXPECT_TRUE(q->IsAvailable());
    QuestManager::playerSide = -1;
    EXPECT_FALSE(q->IsAvailable()) << "a side is required";
    // Two different values are set to tell the caches apart: the first comes back as 1, while the
    // second reads 0 although 5 was stored.
    Quest_CounterRecon::objective1 = 1;
    Quest_CounterRecon::objective2 = 5;
    EXPECT_EQ(q->GetProgressCache1(), 1);
    EXPECT_EQ(q->GetProgressCache2(), 0) << "the second cache is not kept";
}

TEST_P(Quest_CounterReconTest, ALostAttackOnTheReconTeamKeepsItsCampMarked) {
    TakeAndRead();
    // Held from before the battle, so the checks look at this very camp and not at whichever one
    // has the id afterwards.
    SMLocation* camp = MarkedWith(0);
    AtTheReconCamp(false);
    EXPECT_EQ(camp->questEncID, 0);
    // Both objectives are still open, since a lost attack does not count as dealing with the recon
    // team.
    EXPECT_EQ(Quest_CounterRecon::objective1, 2);
    // Time is given for a debrief to appear, so its absence means that the contract is still
    // running.
    walker.PassSeconds(1.5f);
    EXPECT_FALSE(walker.IsOpen());
}

TEST_P(Quest_CounterReconTest, ALostFightWithTheSmugglersStillCounts) {
    TakeAndRead();
    ASSERT_TRUE(Visit(*MarkedWith(1)));
    OnePage();
    ASSERT_TRUE(walker.Pick("Attack Anyway"));
    ASSERT_TRUE(MainControl::IsInBattle());
    const Battle b = Started();
    // The smugglers' faction may be any from 4 to 11, so only the range is checked; the multiplier
    // is fixed at 1.25.
    EXPECT_GE(b.fac, 4);
    EXPECT_LE(b.fac, 11);
    EXPECT_EQ(b.difMul, 1.25f);
    LeaveBattle();
    // Unlike the recon camp, this battle does open a page after a loss, and it must be read and
    // left before the progress is checked.
    ASSERT_TRUE(walker.FeedBattleResult(1));
    EXPECT_EQ(OnePage(),
              "You quickly retreat. Seeing that they are not your objective, there's no real "
              "reason to pursue them any further.");
    walker.Continue();
    // The loss still settles the smugglers, so the count falls from 2 to 1 and only the recon
    // camp, id 0, stays marked.
    EXPECT_EQ(Quest_CounterRecon::objective1, 1);
    EXPECT_THAT(MarkerIds(), ElementsAre(0));
}

TEST_P(Quest_CounterReconTest, OneBattleAndTheSmugglersLeftPay280WhateverTheCompletedCount) {
    // Runs the whole contract with one and then with four earlier completions, to show at the
    // payout what the answers test shows on the contract alone.
    for (const std::size_t earlier : {1u, 4u}) {
        SCOPED_TRACE(earlier);
        TakeAndRead();
        // Set after the contract is taken and before it is completed, so this length is the one in
        // place for the rest of the round.
        QuestManager::completedQuest.assign(earlier, 0);
        // Leaving the smugglers brings the count from 2 to 1, and the win at the recon camp
        // settles the last objective, so one battle is enough to reach the debrief.
        LeaveTheSmugglers();
        EXPECT_EQ(Quest_CounterRecon::objective1, 1);
        AtTheReconCamp(true);
        ASSERT_TRUE(DebriefAfterTheWait());
        EXPECT_EQ(OnePage(),
                  "That's all the objectives secured. Time to report back to " + Own() + " HQ.");
        walker.Continue();
        EXPECT_EQ(walker.Node()->icon, Quest::GetFacPortrait());
        EXPECT_EQ(OnePage(),
                  "So the intel we gathered is right after all? Good job neutralizing the "
                  "threat.\n\nThis should help bolster our defence effort in the area against "
                  "any upcoming " +
                      Rival() + " attack.\n\n");
        // Read before the last page is left, so the comparison at the end covers the full payout.
        const std::int32_t credits = RscControl::GetCredits();
        walker.Continue();
        EXPECT_TRUE(QuestManager::questCompleted);
        walker.PassSeconds(4.5f);
        const auto* summary = Korvane_UI::UIContractSummary::instance.Get();
        ASSERT_NE(summary, nullptr);
        ASSERT_TRUE(Korvane_UI::UIContractSummary::IsShowing());
        EXPECT_EQ(summary->base, 280) << "paid as shown on the board";
        EXPECT_EQ(summary->extra, 0);
        walker.TakePayout();
        // Uses the summary's own total, so the check does not assume that 280 is all that gets
        // paid.
        EXPECT_EQ(RscControl::GetCredits(), credits + summary->totalCreditGain);
    }
}

INSTANTIATE_TEST_SUITE_P(Side, Quest_CounterReconTest, ::testing::Values(0, 1),
                         [](const auto& info) {
                             // Names each instance after its side, so that a failure shows at once
                             // which company was playing.
                             return info.param == 0 ? "Federation" : "Alliance";
                         });

}  // namespace
}  // namespace Korvane

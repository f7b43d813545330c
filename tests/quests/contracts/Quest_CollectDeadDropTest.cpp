// The dead drop: its answers and side gate, the side's briefing, the three drops (pick-up,
// patrol with its sneak or wait at even odds, trap), a lost fight losing its package, the enemy
// by the company's side, and the extra pay and debrief by the packages collected.
#include "quests/contracts/Quest_CollectDeadDrop.h"

#include "core/RscControl.h"
#include "encounters/PortraitDB.h"
#include "quests/framework/QuestManager.h"
#include "ui/campaign/UIContractSummary.h"

#include "quests/contracts/ContractFixture.h"
#include "support/ArrangedDraws.h"

#include <gmock/gmock.h>

namespace Korvane {
namespace {

using testing::ArrangeDraws;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using ::testing::UnorderedElementsAre;
using testing::ValueNear;

// The company's side: 0 Federation, 1 Alliance.
class Quest_CollectDeadDropTest : public ContractTest, public ::testing::WithParamInterface<int> {
protected:
    // Own, Rival and RivalFac all derive from the parameter, so the expected texts and enemy
    // cannot drift apart: with 0 the company is Federation, the rival is "Alliance" and the enemy
    // faction is 1.
    std::string Own() const { return GetParam() == 0 ? "Federation" : "Alliance"; }
    std::string Rival() const { return GetParam() == 0 ? "Alliance" : "Federation"; }
    int RivalFac() const { return GetParam() == 0 ? 1 : 0; }
    std::shared_ptr<Quest> Drop() const {
        return QuestManager::GetQuest(Quest_CollectDeadDrop::ID);
    }
    // Brings a test to the starmap with all three drops marked. The side is set before the
    // contract is taken because the briefing already names the rival. Tests call this once per
    // round, so count is put back to 1 each time.
    void TakeAndRead() {
        QuestManager::playerSide = GetParam();
        Quest_CollectDeadDrop::count = 1;
        Take(Quest_CollectDeadDrop::ID);
        EXPECT_EQ(walker.Node()->icon, Quest::GetFacPortrait());
        EXPECT_THAT(OnePage(), HasSubstr("The " + Rival() +
                                         " has been keeping a close watch on our activities "
                                         "recently."));
        walker.Continue();
        ASSERT_FALSE(walker.IsOpen());
        // The order of the markers is left open; only the ids 0, 1 and 2, once each, are required.
        ASSERT_THAT(MarkerIds(), UnorderedElementsAre(0, 1, 2));
    }
    // Finds a drop by its encounter id, since its place in the list says nothing about its kind.
    // Returns null when no marked location has the id, as for a drop already used up, so callers
    // check before visiting.
    static SMLocation* MarkedWith(std::int32_t id) {
        for (SMLocation* loc : Marked())
            if (loc->questEncID == id) return loc;
        return nullptr;
    }
    // The plain drop has no answers and no battle: one page, and the walker closes. It therefore
    // adds a package in each run that visits it.
    void PickUp() {
        SMLocation* drop = MarkedWith(0);
        ASSERT_NE(drop, nullptr);
        ASSERT_TRUE(Visit(*drop));
        OnePage();
        EXPECT_TRUE(walker.Labels().empty());
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
    }
    // The patrol's drop: the choice with its draw, then the fight when it comes to one.
    void Patrol(const std::string& choice, bool fight, bool won) {
        SMLocation* drop = MarkedWith(1);
        ASSERT_NE(drop, nullptr);
        ASSERT_TRUE(Visit(*drop));
        EXPECT_THAT(OnePage(), EndsWith("Before you can collect the package, radar has picked up "
                                        "a small " +
                                        Rival() +
                                        " patrol approaching. They don't seem to be noticing "
                                        "you yet. "));
        ASSERT_THAT(walker.Labels(),
                    ElementsAre("Risk it and collect the package", "Wait till they pass through"));
        // The draw is arranged after the page is read and directly before the pick, because the
        // pick is what uses it. A value near 0.3 leads to the fight and one near 0.7 avoids it, on
        // either side of even odds.
        ArrangeDraws({ValueNear(fight ? 0.3f : 0.7f)});
        ASSERT_TRUE(walker.Pick(choice));
        const std::string page = OnePage();
        // The page after the choice comes before the battle, which starts only when that page is
        // left.
        EXPECT_FALSE(MainControl::IsInBattle());
        if (choice == "Risk it and collect the package" && fight) {
            EXPECT_EQ(page, "You have been spotted! The " + Rival() +
                                " patrol has issued a warning shot and demands you stop and "
                                "surrender! \n\nLooks like you will have to fight your way out "
                                "of this.");
        }
        // The same draw leads to a fight after waiting too, but with a different page from the one
        // after sneaking.
        if (choice == "Wait till they pass through" && fight) {
            EXPECT_THAT(page, EndsWith("\n\nYou will have to fight your way out of this."));
        }
        if (choice == "Wait till they pass through" && !fight) {
            EXPECT_THAT(page, StartsWith("You lay low and wait. The " + Rival() +
                                         " patrol stays in the area for a short while before "
                                         "moving on. "));
        }
        walker.Continue();
        // Without a fight the encounter ends with this page, so no battle result may be fed.
        if (!fight) {
            EXPECT_FALSE(walker.IsOpen());
            return;
        }
        ASSERT_TRUE(MainControl::IsInBattle());
        // Compares the whole battle at once: enemy faction, difficulty multiplier, odds and
        // surrender value. For a Federation company the faction is 1, for an Alliance company 0.
        EXPECT_EQ(Started(), (Battle{RivalFac(), 1.0f, {0.5f, 0, 0, 1}, -1.0f}));
        LeaveBattle();
        // The result code is 0 for a win and 1 for a loss. Both must open a page here, which is
        // why the call is asserted for either.
        ASSERT_TRUE(walker.FeedBattleResult(won ? 0 : 1));
        const std::string result = OnePage();
        if (won) {
            EXPECT_EQ(result, "You manage to fight your way past the " + Rival() +
                                  " patrol and get away with the package.");
        }
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
    }
    // Runs the trapped drop to its end. It has one answer, which goes straight into battle with no
    // page between, and its battle is harder than the patrol's: multiplier 1.15 against 1.0.
    void Trap(bool won) {
        SMLocation* drop = MarkedWith(2);
        ASSERT_NE(drop, nullptr);
        ASSERT_TRUE(Visit(*drop));
        OnePage();
        ASSERT_THAT(walker.Labels(), ElementsAre("To battle station!"));
        ASSERT_TRUE(walker.Pick("To battle station!"));
        ASSERT_TRUE(MainControl::IsInBattle());
        EXPECT_EQ(Started(), (Battle{RivalFac(), 1.15f, {0.75f, 0, 0, 1}, -1.0f}));
        LeaveBattle();
        ASSERT_TRUE(walker.FeedBattleResult(won ? 0 : 1));
        OnePage();
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
    }
};

TEST_P(Quest_CollectDeadDropTest, TheContractsAnswersFollowTheSide) {
    QuestManager::playerSide = GetParam();
    const auto q = Drop();
    EXPECT_EQ(q->GetName(), "Dead Drop");
    EXPECT_EQ(q->GetFaction(), Own());
    EXPECT_EQ(q->GetDesp(),
              "Confidential. You will be briefed further once you accepted the contract. ");
    EXPECT_EQ(q->GetObjectiveDesp(),
              "Collect dead drop located in all the marked locations in starmap");
    EXPECT_EQ(q->GetRewardDesp(), "rewards: 150credits");
    EXPECT_TRUE(q->IsFactionQuest());
    EXPECT_EQ(q->GetLocCountH(), 4);
    EXPECT_EQ(q->GetLocCountV(), 3);
    EXPECT_EQ(q->GetHostileCount(), 3);
    EXPECT_EQ(q->GetCivilianCount(), 6);
    // The POI count may be 3, 4 or 5 from one call to the next, so it is read repeatedly, while
    // the distress count has to stay at 2.
    for (int i = 0; i < 12; ++i) {
        EXPECT_THAT(q->GetPOICount(), ::testing::AnyOf(3, 4, 5));
        EXPECT_EQ(q->GetDistressCount(), 2);
    }
    EXPECT_TRUE(q->IsAvailable());
    // The value -1 stands for a company that has joined neither side.
    QuestManager::playerSide = -1;
    EXPECT_FALSE(q->IsAvailable()) << "a side is required";
    // Sets the static progress directly, with no contract played. The extra pay follows the second
    // value at 50 for each package, so 2 gives 100.
    Quest_CollectDeadDrop::objective1 = 1;
    Quest_CollectDeadDrop::objective2 = 2;
    EXPECT_EQ(q->GetProgressCache1(), 1);
    EXPECT_EQ(q->GetProgressCache2(), 2);
    EXPECT_EQ(q->GetRewardCreditsEX(), 100);
}

// Runs both answers against both draws. Whether a fight comes depends on the draw alone, and with
// the fight won all four runs must end with the same progress.
TEST_P(Quest_CollectDeadDropTest, SneakingAndWaitingFightAtTheSameOdds) {
    for (const char* choice : {"Risk it and collect the package", "Wait till they pass through"}) {
        for (const bool fight : {true, false}) {
            SCOPED_TRACE(std::string(choice) + (fight ? " fight" : " no fight"));
            TakeAndRead();
            Patrol(choice, fight, true);
            // One of the three drops is done, so 2 remain, and one package is in hand.
            EXPECT_EQ(Quest_CollectDeadDrop::objective1, 2);
            EXPECT_EQ(Quest_CollectDeadDrop::objective2, 1) << "the package collected";
        }
    }
}

// Loses the fight at the patrol and then, in a fresh round, at the trap. Either way the drop
// counts as done, but its package does not count as collected.
TEST_P(Quest_CollectDeadDropTest, ALostFightLosesItsPackageAndTheDropIsNotMarkedAgain) {
    for (const bool trap : {false, true}) {
        SCOPED_TRACE(trap ? "trap" : "patrol");
        TakeAndRead();
        // The pointer is taken before the visit, because once the drop has lost its marker it can
        // no longer be found by its id.
        SMLocation* drop = MarkedWith(trap ? 2 : 1);
        if (trap) {
            Trap(false);
        } else {
            Patrol("Wait till they pass through", true, false);
        }
        EXPECT_FALSE(drop->HasQuest());
        EXPECT_EQ(Marked().size(), 2u);
        EXPECT_EQ(Quest_CollectDeadDrop::objective1, 2);
        EXPECT_EQ(Quest_CollectDeadDrop::objective2, 0);
    }
}

TEST_P(Quest_CollectDeadDropTest, ThePackagesCollectedGiveTheExtraPayAndTheDebrief) {
    struct Case {
        bool patrolWon, trapWon;
        std::int32_t extra;
        const char* closing;
    };
    // The plain drop supplies one package in each case, and each fight won adds another at 50
    // credits. Both won gives 3 x 50 = 150, the trap alone 2 x 50 = 100, and neither 50. The
    // closing words change only when all three are collected.
    for (const Case c : {Case{true, true, 150, "Still, you got every one of the packages"},
                         Case{false, true, 100, "Thank you for doing what you could."},
                         Case{false, false, 50, "Thank you for doing what you could."}}) {
        SCOPED_TRACE(c.extra);
        TakeAndRead();
        // All three drops have to be visited before the debrief can come, whatever the results of
        // the two fights.
        PickUp();
        Patrol("Risk it and collect the package", true, c.patrolWon);
        Trap(c.trapWon);
        EXPECT_EQ(Drop()->GetRewardCreditsEX(), c.extra);
        ASSERT_TRUE(DebriefAfterTheWait());
        // This first page is the same for one package as for three; only the second page tells the
        // cases apart.
        EXPECT_EQ(OnePage(), "Having collected all packages, you hand them in and inform the " +
                                 Own() + " about your encounter with the " + Rival() + ".");
        walker.Continue();
        EXPECT_EQ(walker.Node()->icon, Quest::GetFacPortrait());
        const std::string second = OnePage();
        EXPECT_THAT(second, StartsWith("Just as we suspected, the " + Rival() +
                                       " had caught wind of our operation. "));
        EXPECT_THAT(second, HasSubstr(c.closing));
        // Taken before the closing page is left, so the difference below covers the whole payout.
        const std::int32_t credits = RscControl::GetCredits();
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen()) << "no join offer: the side is joined";
        EXPECT_TRUE(QuestManager::questCompleted);
        walker.PassSeconds(4.5f);
        const auto* summary = Korvane_UI::UIContractSummary::instance.Get();
        ASSERT_NE(summary, nullptr);
        ASSERT_TRUE(Korvane_UI::UIContractSummary::IsShowing());
        EXPECT_EQ(summary->base, 150);
        // The extra shown in the summary must match what the contract itself answered before the
        // debrief.
        EXPECT_EQ(summary->extra, c.extra);
        walker.TakePayout();
        EXPECT_EQ(RscControl::GetCredits(), credits + summary->totalCreditGain);
    }
}

INSTANTIATE_TEST_SUITE_P(Side, Quest_CollectDeadDropTest, ::testing::Values(0, 1),
                         [](const auto& info) {
                             // Gives each instance its side as a name, so a failing run shows
                             // which company it was.
                             return info.param == 0 ? "Federation" : "Alliance";
                         });

}  // namespace
}  // namespace Korvane

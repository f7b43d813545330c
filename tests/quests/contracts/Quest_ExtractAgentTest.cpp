// Extraction: its answers by the company's side, the side's briefing, the three hideouts in
// random places, the patrol named with its article and fought against the rival's forces,
// "Don't Engage" and a loss using the hideout up, the extra pay by the agents brought out, and
// the re-placement pool after a load.
#include "quests/contracts/Quest_ExtractAgent.h"

#include "core/RscControl.h"
#include "quests/framework/QuestManager.h"
#include "ui/campaign/UIContractSummary.h"

#include "quests/contracts/ContractFixture.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace Korvane {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;

// The company's side: 0 Federation, 1 Alliance.
class Quest_ExtractAgentTest : public ContractTest, public ::testing::WithParamInterface<int> {
protected:
    // The expected names come from the test's parameter and not from the game, so a wrong side in
    // QuestManager cannot make both sides of a comparison wrong together.
    std::string Own() const { return GetParam() == 0 ? "Federation" : "Alliance"; }
    std::string Rival() const { return GetParam() == 0 ? "Alliance" : "Federation"; }
    std::shared_ptr<Quest> Extraction() const {
        return QuestManager::GetQuest(Quest_ExtractAgent::ID);
    }
    // Sets the side before Take, since portrait and texts follow it, and ends with the briefing
    // closed and the three hideouts marked. It is called again inside loops, so each call must
    // start the contract afresh.
    void TakeAndRead() {
        QuestManager::playerSide = GetParam();
        Quest_ExtractAgent::count = 1;
        Take(Quest_ExtractAgent::ID);
        EXPECT_EQ(walker.Node()->icon, Quest::GetFacPortrait()) << "no introduction page";
        OnePage();
        ASSERT_THAT(walker.Labels(), ElementsAre("I see"));
        ASSERT_TRUE(walker.Pick("I see"));
        EXPECT_EQ(walker.Node()->icon, Quest::GetFacPortrait());
        OnePage();
        walker.Continue();
        ASSERT_FALSE(walker.IsOpen());
    }
    // Gives the first hideout with the id, or null if none has it. After a re-placement two
    // hideouts can share an id, and this finds only one of them.
    static SMLocation* MarkedWith(std::int32_t id) {
        for (SMLocation* loc : Marked())
            if (loc->questEncID == id) return loc;
        return nullptr;
    }
    // A hideout without choices, its page read and continued.
    void Quiet(std::int32_t id) {
        SMLocation* hideout = MarkedWith(id);
        ASSERT_NE(hideout, nullptr);
        ASSERT_TRUE(Visit(*hideout));
        OnePage();
        // Ids 0 and 1 have no choices. The patrol's hideout would fail here, so it has to go
        // through AtThePatrol.
        EXPECT_TRUE(walker.Labels().empty());
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
    }
    // The patrol's hideout: engaged and won or lost, or left ("Don't Engage").
    enum class Patrol { Won, Lost, Left };
    // All three ways end with one page to read and with the hideout used up. Unlike a place that
    // stays marked after a loss, this one gives no second try.
    void AtThePatrol(Patrol how) {
        SMLocation* hideout = MarkedWith(2);
        ASSERT_NE(hideout, nullptr);
        ASSERT_TRUE(Visit(*hideout));
        OnePage();
        ASSERT_THAT(walker.Labels(), ElementsAre("Engage", "Don't Engage"));
        if (how == Patrol::Left) {
            ASSERT_TRUE(walker.Pick("Don't Engage"));
            EXPECT_FALSE(MainControl::IsInBattle());
        } else {
            ASSERT_TRUE(walker.Pick("Engage"));
            ASSERT_TRUE(MainControl::IsInBattle());
            // The enemy is the rival side, so the parameter is turned round: a Federation company
            // (0) meets force 1 and an Alliance company (1) meets force 0.
            EXPECT_EQ(Started(), (Battle{GetParam() == 0 ? 1 : 0, 1.0f, {0.5f, 0, 0, 1}, -1.0f}));
            LeaveBattle();
            ASSERT_TRUE(walker.FeedBattleResult(how == Patrol::Won ? 0 : 1));
        }
        const std::string page = OnePage();
        // Only the page after a win is pinned word for word. For the other two it is enough that a
        // page opens and can be continued.
        if (how == Patrol::Won) {
            EXPECT_EQ(page,
                      "With the scene clear of hostiles, you quickly get the agent on board and "
                      "make a hasty retreat.");
        }
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
        // Asked of the pointer taken before the encounter, so it is this hideout that must be
        // free, whatever is marked elsewhere.
        EXPECT_FALSE(hideout->HasQuest()) << "the hideout is used up";
    }
};

TEST_P(Quest_ExtractAgentTest, TheContractsAnswersFollowTheSide) {
    QuestManager::playerSide = GetParam();
    const auto q = Extraction();
    EXPECT_EQ(q->GetName(), "Extraction");
    EXPECT_EQ(q->GetFaction(), Own());
    EXPECT_EQ(q->GetDesp(),
              "Confidential. You will be briefed further once you accepted the contract.");
    EXPECT_EQ(q->GetObjectiveDesp(),
              "Extract the " + Own() + " agents on the marked locations in starmap");
    EXPECT_EQ(q->GetRewardDesp(), "rewards: 230credits");
    EXPECT_TRUE(q->IsFactionQuest());
    EXPECT_EQ(q->GetLocCountH(), 4);
    EXPECT_EQ(q->GetLocCountV(), 3);
    EXPECT_EQ(q->GetHostileCount(), 1);
    EXPECT_EQ(q->GetDistressCount(), 3);
    // These counts vary between calls. Twelve samples check the range and do not require every
    // value to appear.
    for (int i = 0; i < 12; ++i) {
        EXPECT_THAT(q->GetPOICount(), ::testing::AnyOf(2, 3, 4));
        EXPECT_THAT(q->GetCivilianCount(), ::testing::AnyOf(5, 6));
    }
    EXPECT_TRUE(q->IsAvailable());
    QuestManager::playerSide = -1;
    EXPECT_FALSE(q->IsAvailable()) << "a side is required";
}

TEST_P(Quest_ExtractAgentTest, ThePatrolIsNamedWithItsArticle) {
    TakeAndRead();
    EXPECT_THAT(MarkerIds(), UnorderedElementsAre(0, 1, 2));
    ASSERT_TRUE(Visit(*MarkedWith(2)));
    // The leading space makes the article a word of its own, so "an Alliance" and "a Federation"
    // are each matched with the right one.
    EXPECT_THAT(OnePage(),
                HasSubstr(GetParam() == 0 ? " an Alliance patrol" : " a Federation patrol"));
}

TEST_P(Quest_ExtractAgentTest, DeclinedOrLostThePatrolsAgentIsGoneAndTheHideoutUsedUp) {
    for (const Patrol how : {Patrol::Left, Patrol::Lost}) {
        TakeAndRead();
        AtThePatrol(how);
        // One of three hideouts is used, which leaves 2, and no agent was brought out, so
        // objective2 stays 0. Leaving and losing must come to the same result.
        EXPECT_EQ(Quest_ExtractAgent::objective1, 2);
        EXPECT_EQ(Quest_ExtractAgent::objective2, 0);
        EXPECT_THAT(MarkerIds(), UnorderedElementsAre(0, 1)) << "nothing marked again";
    }
}

TEST_P(Quest_ExtractAgentTest, ThreeHideoutsAlwaysCompleteWithFiftyPerAgent) {
    struct Case {
        Patrol patrol;
        std::int32_t extra;
    };
    // At 50 per agent, a won patrol gives 100 and the other two ways 50. The two quiet hideouts
    // together thus bring only one agent, and the patrol decides about the second.
    for (const Case c : {Case{Patrol::Won, 100}, Case{Patrol::Lost, 50}, Case{Patrol::Left, 50}}) {
        SCOPED_TRACE(c.extra);
        TakeAndRead();
        AtThePatrol(c.patrol);
        Quiet(1);
        Quiet(0);
        EXPECT_EQ(Extraction()->GetRewardCreditsEX(), c.extra);
        ASSERT_TRUE(DebriefAfterTheWait());
        EXPECT_EQ(walker.Node()->icon, Quest::GetFacPortrait());
        EXPECT_THAT(OnePage(),
                    EndsWith("Now if you'll excuse me I have to debrief those agents. Farewell."));
        // Read before the page that completes the contract is closed, so the payment falls wholly
        // between the two readings.
        const std::int32_t credits = RscControl::GetCredits();
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
        EXPECT_TRUE(QuestManager::questCompleted);
        walker.PassSeconds(4.5f);
        const auto* summary = Korvane_UI::UIContractSummary::instance.Get();
        ASSERT_NE(summary, nullptr);
        // Losing or declining the patrol lowers the extra but does not fail the contract, so the
        // summary must show in all three cases.
        ASSERT_TRUE(Korvane_UI::UIContractSummary::IsShowing()) << "always a success";
        EXPECT_EQ(summary->base, 230);
        EXPECT_EQ(summary->extra, c.extra);
        // Taken before the next round, which starts the contract again from the briefing.
        walker.TakePayout();
        EXPECT_EQ(RscControl::GetCredits(), credits + summary->totalCreditGain);
    }
}

TEST_P(Quest_ExtractAgentTest, AllThreeAgentsOutPayOneHundredFifty) {
    TakeAndRead();
    // Set by hand, because visiting ids 0, 1 and 2 once each brings out two agents at most. With
    // one hideout left and two agents aboard, the won patrol makes three: 3 x 50 = 150.
    Quest_ExtractAgent::objective1 = 1;
    Quest_ExtractAgent::objective2 = 2;
    AtThePatrol(Patrol::Won);
    EXPECT_EQ(Extraction()->GetRewardCreditsEX(), 150);
    ASSERT_TRUE(DebriefAfterTheWait());
    EXPECT_THAT(OnePage(),
                EndsWith("Now if you'll excuse me I have to debrief those agents. Farewell."));
}

TEST_P(Quest_ExtractAgentTest, AReplacementCanGiveThePatrolTwice) {
    TakeAndRead();
    bool twice = false;
    // The ids are drawn at random, so the re-placement is repeated up to 24 times and stops at the
    // first round that shows the patrol twice.
    for (int round = 0; round < 24 && !twice; ++round) {
        // With all markers gone, VerifyQuest has to place three again. It draws from a pool that
        // is not simply one of each id, unlike the first placement.
        for (SMLocation* loc : Marked()) loc->ClearQuest();
        QuestManager::VerifyQuest();
        const auto ids = MarkerIds();
        ASSERT_EQ(ids.size(), 3u);
        for (const std::int32_t id : ids) EXPECT_THAT(id, ::testing::AnyOf(0, 1, 2));
        // For example, ids 2, 0 and 2 count as a hit. Exactly two are asked for, as the pool holds
        // no more than that.
        twice = std::count(ids.begin(), ids.end(), 2) == 2;
    }
    EXPECT_TRUE(twice) << "the pool holds the patrol twice";
}

INSTANTIATE_TEST_SUITE_P(Side, Quest_ExtractAgentTest, ::testing::Values(0, 1),
                         [](const auto& info) {
                             // Names the runs by side in the test output in place of gtest's
                             // index. Such names must be unique and without spaces.
                             return info.param == 0 ? "Federation" : "Alliance";
                         });

}  // namespace
}  // namespace Korvane

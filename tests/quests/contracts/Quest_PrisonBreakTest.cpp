// The prison break: its answers, Westman's two-page briefing, the two prisons with one attack
// each, the extra pay and debrief by the prisons taken, and the drawn guards.
#include "quests/contracts/Quest_PrisonBreak.h"

#include "core/RscControl.h"
#include "encounters/PortraitDB.h"
#include "quests/contracts/Quest_PrisonBreak_Loc.h"
#include "quests/framework/QuestManager.h"
#include "ui/campaign/UIContractSummary.h"

#include "quests/contracts/ContractFixture.h"

#include <gmock/gmock.h>

namespace Korvane {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::StartsWith;

// Plays the contract from the briefing to the payout, with the two prisons found through their
// markers. ReadBriefing clears the opening pages, and Attack fights one prison with a chosen
// result and reads the page that follows it. Two class-wide numbers carry the state: objective1 is
// the number of prisons still to be attacked and objective2 the number taken. An attack lowers the
// first whatever its result, while the second rises on a win and decides the extra pay and the
// debrief's opening.
class Quest_PrisonBreakTest : public ContractTest {
protected:
    std::shared_ptr<Quest> Break() const { return QuestManager::GetQuest(Quest_PrisonBreak::ID); }
    void ReadBriefing() {
        // Reads until the walker closes, so the helper does not depend on the number of pages.
        while (walker.IsOpen()) {
            OnePage();
            walker.Continue();
        }
    }
    // One attack at the prison, its result page read and continued.
    void Attack(SMLocation& prison, bool won) {
        ASSERT_TRUE(Visit(prison));
        EXPECT_THAT(OnePage(), EndsWith("Initiate the attack?"));
        // Unlike some other contracts, a result page follows a loss as well as a win, so it is
        // read in both cases. Left open, it would stand in the way of the next visit.
        ASSERT_TRUE(Fight("Attack!", won));
        OnePage();
        walker.Continue();
    }
};

TEST_F(Quest_PrisonBreakTest, TheContractsAnswers) {
    const auto q = Break();
    EXPECT_EQ(q->GetName(), "Prison Break");
    EXPECT_EQ(q->GetFaction(), "Syndicate");
    EXPECT_EQ(q->GetDesp(),
              "You have been asked to participate in series of operation to break some men out "
              "of prison");
    EXPECT_EQ(q->GetObjectiveDesp(),
              "Attack the prison facilities on the marked locations in starmap");
    EXPECT_FALSE(q->IsFactionQuest());
    EXPECT_EQ(q->GetLocCountH(), 5);
    EXPECT_EQ(q->GetLocCountV(), 2);
    EXPECT_EQ(q->GetHostileCount(), 1);
    EXPECT_EQ(q->GetCivilianCount(), 4);
    for (int i = 0; i < 12; ++i) {
        EXPECT_THAT(q->GetPOICount(), ::testing::AnyOf(2, 3));
        EXPECT_EQ(q->GetDistressCount(), 1);
    }
    // Two different values show that the caches are not swapped: the first must give 1 and the
    // second 2. The extra pay is 60 for each prison taken, so an objective2 of 2 gives 120.
    Quest_PrisonBreak::objective1 = 1;
    Quest_PrisonBreak::objective2 = 2;
    EXPECT_EQ(q->GetProgressCache1(), 1);
    EXPECT_EQ(q->GetProgressCache2(), 2);
    EXPECT_EQ(q->GetRewardCreditsEX(), 120);
    // The setters are the way back from a save. Writing 0 through the second one must bring the
    // extra pay down to 0, which shows that the pay is worked out from the restored value.
    q->SetProgressCache1(2);
    q->SetProgressCache2(0);
    EXPECT_EQ(Quest_PrisonBreak::objective1, 2);
    EXPECT_EQ(q->GetRewardCreditsEX(), 0);
}

TEST_F(Quest_PrisonBreakTest, TheSecondBriefingPageRepeatsTheFirst) {
    Take(Quest_PrisonBreak::ID);
    EXPECT_EQ(walker.Node()->icon, PortraitDB::GetWest());
    const std::string first = OnePage();
    EXPECT_TRUE(walker.Labels().empty());
    walker.Continue();
    EXPECT_EQ(walker.Node()->icon, PortraitDB::GetWest());
    // The second page holds the whole first page, a blank line and then its own text. The first
    // page is therefore kept as read and used as the expected start.
    EXPECT_THAT(OnePage(), StartsWith(first + "\n\n"));
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
}

TEST_F(Quest_PrisonBreakTest, BothPrisonsAreFoughtWithTheSameDrawnGuards) {
    Take(Quest_PrisonBreak::ID);
    ReadBriefing();
    // Both prisons run the one encounter object at index 0, so the guards' faction is held once
    // and shared. It is 0 or 1, and the loop compares each battle with this object instead of a
    // fixed number.
    const auto& loc = static_cast<Quest_PrisonBreak_Loc&>(*Quest::encounterList.at(0));
    EXPECT_THAT(loc.fac, ::testing::AnyOf(0, 1));
    // The prisons are collected before the first visit, because an attacked prison loses its
    // marker and would drop out of a later call.
    const auto prisons = Marked();
    ASSERT_EQ(prisons.size(), 2u);
    for (SMLocation* prison : prisons) {
        ASSERT_TRUE(Visit(*prison));
        OnePage();
        ASSERT_TRUE(walker.Pick("Attack!"));
        ASSERT_TRUE(MainControl::IsInBattle());
        const Battle b = Started();
        EXPECT_EQ(b.fac, loc.fac);
        EXPECT_EQ(b.difMul, 1.0f);
        EXPECT_EQ(b.odds, (std::vector<float>{1, 0, 1, 1}));
        EXPECT_EQ(b.surrender, -1.0f);
        LeaveBattle();
        ASSERT_TRUE(walker.FeedBattleResult(0));
        OnePage();
        walker.Continue();
    }
}

TEST_F(Quest_PrisonBreakTest, ALossUsesThePrisonUpWithoutMarkingItAgain) {
    Take(Quest_PrisonBreak::ID);
    ReadBriefing();
    SMLocation* prison = Marked().at(0);
    Attack(*prison, false);
    EXPECT_FALSE(prison->HasQuest());
    EXPECT_EQ(Marked().size(), 1u) << "the other prison stays";
    // The loss is counted as an attack made but not as a prison taken: one of the two is left and
    // objective2 stays 0.
    EXPECT_EQ(Quest_PrisonBreak::objective1, 1);
    EXPECT_EQ(Quest_PrisonBreak::objective2, 0);
    walker.PassSeconds(1.5f);
    EXPECT_FALSE(walker.IsOpen()) << "no debrief with a prison left";
}

TEST_F(Quest_PrisonBreakTest, TheExtraPayAndTheDebriefFollowThePrisonsTaken) {
    // The middle rows win one prison each, in opposite order, and expect the same 60 and the same
    // opening, so the number taken matters and not which prison it was.
    struct Case {
        bool first, second;
        std::int32_t extra;
        std::string opening;
    };
    const std::vector<Case> cases = {
        {false, false, 0, "Well, I expected that to be easier."},
        {true, false, 60, "Not perfect, but I'll take what I can get."},
        {false, true, 60, "Not perfect, but I'll take what I can get."},
        {true, true, 120, "Amazing job"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extra);
        // The count is class-wide and would carry over from one round of the loop to the next, so
        // it is set to the same value before the contract is taken again.
        Quest_PrisonBreak::count = 1;
        Take(Quest_PrisonBreak::ID);
        ReadBriefing();
        // Fetched anew in each round, since taking the contract again sets up its own markers.
        const auto prisons = Marked();
        ASSERT_EQ(prisons.size(), 2u);
        Attack(*prisons[0], c.first);
        Attack(*prisons[1], c.second);
        EXPECT_EQ(Break()->GetRewardCreditsEX(), c.extra);
        ASSERT_TRUE(DebriefAfterTheWait());
        EXPECT_EQ(walker.Node()->icon, PortraitDB::GetWest());
        EXPECT_THAT(OnePage(), StartsWith(c.opening));
        // Read before the last page is continued, so the comparison at the end covers everything
        // from the completion to the payout.
        const std::int32_t credits = RscControl::GetCredits();
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
        EXPECT_TRUE(QuestManager::questCompleted);
        EXPECT_EQ(QuestManager::completedQuest.back(), Quest_PrisonBreak::ID);
        walker.PassSeconds(4.5f);
        const auto* summary = Korvane_UI::UIContractSummary::instance.Get();
        ASSERT_NE(summary, nullptr);
        EXPECT_EQ(summary->base, 190) << "a success whatever the result";
        EXPECT_EQ(summary->extra, c.extra);
        walker.TakePayout();
        // The gain is compared with the summary's own total and not with 190 plus the extra, so
        // the test does not depend on what else goes into that total.
        EXPECT_EQ(RscControl::GetCredits(), credits + summary->totalCreditGain);
    }
}

}  // namespace
}  // namespace Korvane

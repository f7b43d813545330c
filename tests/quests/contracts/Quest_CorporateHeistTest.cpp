// The corporate heist: its answers, the two-page briefing, the compound's three answers with the
// exploit attempt at even odds and whatever the crew, one attempt per compound, and the extra pay
// by the devices secured through the debrief to the payout.
#include "quests/contracts/Quest_CorporateHeist.h"

#include "core/RscControl.h"
#include "presentation/UIText.h"
#include "quests/framework/QuestManager.h"
#include "ui/campaign/UIContractSummary.h"

#include "quests/contracts/ContractFixture.h"
#include "support/ArrangedDraws.h"

#include <gmock/gmock.h>

namespace Korvane {
namespace {

using Korvane_UI::UIText;
using testing::ArrangeDraws;
using ::testing::ElementsAre;
using ::testing::StartsWith;
using testing::ValueNear;

// Plays the heist contract from briefing to payout and checks that each of its two compounds
// allows a single attempt. The fixture's helpers split the work: one takes the contract and reads
// the briefing to its end, the other fights the sentries at a given compound and feeds the result.
// Progress is kept in static values, one falling with each attempt and one rising with each device
// secured, and the extra pay follows the second. The contract has to be taken before an attempt,
// as that is what marks the compounds.
class Quest_CorporateHeistTest : public ContractTest {
protected:
    std::shared_ptr<Quest> Heist() const {
        return QuestManager::GetQuest(Quest_CorporateHeist::ID);
    }
    // Called at the start of each round as well as at the start of a test, so count is put back to
    // 1 before the contract is taken again.
    void TakeAndRead() {
        Quest_CorporateHeist::count = 1;
        Take(Quest_CorporateHeist::ID);
        while (walker.IsOpen()) {
            OnePage();
            walker.Continue();
        }
    }
    // One attempt at the compound with the sentries fought at once.
    void Attempt(SMLocation& compound, bool won) {
        ASSERT_TRUE(Visit(compound));
        OnePage();
        ASSERT_TRUE(walker.Pick("Neutralize the sentries"));
        ASSERT_TRUE(MainControl::IsInBattle());
        LeaveBattle();
        // The two results differ in form: a win (0) opens a page that has to be read and left,
        // while a loss (1) opens none, so the feed returns false and there is nothing to continue.
        if (won) {
            ASSERT_TRUE(walker.FeedBattleResult(0));
            EXPECT_EQ(OnePage(),
                      "With all the security neutralized you quickly search the compound before "
                      "any more reinforcements show up. Before long you find the target "
                      "device.\n\nIt's time to bail.");
            walker.Continue();
        } else {
            EXPECT_FALSE(walker.FeedBattleResult(1)) << "no page after a loss";
        }
    }
};

TEST_F(Quest_CorporateHeistTest, TheContractsAnswers) {
    const auto q = Heist();
    EXPECT_EQ(q->GetName(), "Corporate Heist");
    EXPECT_EQ(q->GetFaction(), "Anonymous");
    EXPECT_EQ(q->GetDesp(),
              "Break into some high-security compound to secure valuable prototype device from "
              "high-security compound.");
    EXPECT_EQ(q->GetObjectiveDesp(),
              "Break in and secure the prototype device in the marked location in starmap");
    EXPECT_EQ(q->GetRewardDesp(), "rewards: 180credits");
    EXPECT_FALSE(q->IsFactionQuest());
    EXPECT_EQ(q->GetLocCountH(), 4);
    EXPECT_EQ(q->GetLocCountV(), 3);
    EXPECT_EQ(q->GetPOICount(), 2);
    EXPECT_EQ(q->GetHostileCount(), 4);
    EXPECT_EQ(q->GetCivilianCount(), 10);
    EXPECT_EQ(q->GetDistressCount(), 1);
    // No side is required for this contract: it is open to a company without one (-1) as well as
    // to either side.
    for (const std::int32_t side : {-1, 0, 1}) {
        QuestManager::playerSide = side;
        EXPECT_TRUE(q->IsAvailable()) << side;
    }
    // The caches mirror the static progress. The extra pay is 50 for each device in the second
    // value, so 2 gives 100.
    Quest_CorporateHeist::objective1 = 1;
    Quest_CorporateHeist::objective2 = 2;
    EXPECT_EQ(q->GetProgressCache1(), 1);
    EXPECT_EQ(q->GetProgressCache2(), 2);
    EXPECT_EQ(q->GetRewardCreditsEX(), 100);
    // Checks the other direction: values set through the contract land in the static progress, and
    // the pay follows at once, falling to 0.
    q->SetProgressCache1(2);
    q->SetProgressCache2(0);
    EXPECT_EQ(Quest_CorporateHeist::objective1, 2);
    EXPECT_EQ(q->GetRewardCreditsEX(), 0);
}

TEST_F(Quest_CorporateHeistTest, TwoCompoundsAreMarkedWithTheOneEncounter) {
    TakeAndRead();
    // Both markers carry the same encounter id, so the tests in this suite pick a compound by its
    // place in the list, not by id.
    EXPECT_THAT(MarkerIds(), ElementsAre(0, 0));
    EXPECT_EQ(Quest_CorporateHeist::objective1, 2);
    EXPECT_EQ(Quest_CorporateHeist::objective2, 0);
    ASSERT_TRUE(Visit(*Marked()[0]));
    OnePage();
    ASSERT_THAT(walker.Labels(),
                ElementsAre("Neutralize the sentries", "Exploit the weakness", "Wait"));
    EXPECT_EQ(walker.TagOf("Exploit the weakness"), "Logistic");
    ASSERT_TRUE(walker.Pick("Neutralize the sentries"));
    ASSERT_TRUE(MainControl::IsInBattle());
    // This is the battle without the exploit, at multiplier 1.0; the exploit test expects the same
    // faction, odds and surrender value with another multiplier.
    EXPECT_EQ(Started(), (Battle{2, 1.0f, {0.5f, 0, 1, 1}, -1.0f}));
}

TEST_F(Quest_CorporateHeistTest, TheExploitNeedsNoLogisticCrewAndOnlyChangesTheBattle) {
    struct Case {
        float draw;
        std::string page;
        float difMul;
    };
    // A draw near 0.3 succeeds and eases the battle to 0.7; one near 0.7 fails and raises it to
    // 1.25. Both ends of the gamble thus lie on either side of the plain 1.0.
    const Case cases[] = {
        {0.3f,
         UIText::HighlightText("[Success]") +
             " Some of the sentries has been disabled. With that done, you gather your squad to "
             "attack.",
         0.7f},
        {0.7f,
         UIText::HighlightText("[Fail]") +
             " Your plan has backfired. They notice something is amiss that start to bolster "
             "their security and attempt to relocate the device.\n\nYou have no choice but to "
             "gather your squad and go for it.",
         1.25f},
    };
    CrewOf(0);  // nobody in the logistic department, nor anywhere
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difMul);
        TakeAndRead();
        ASSERT_TRUE(Visit(*Marked()[0]));
        OnePage();
        // Arranged right before the pick that uses it, so that taking the contract and visiting
        // the compound are already over.
        ArrangeDraws({ValueNear(c.draw)});
        ASSERT_TRUE(walker.Pick("Exploit the weakness"));
        EXPECT_EQ(OnePage(), c.page);
        // The result page stands between the answer and the battle, which starts only when the
        // page is left.
        EXPECT_FALSE(MainControl::IsInBattle());
        walker.Continue();
        ASSERT_TRUE(MainControl::IsInBattle());
        EXPECT_EQ(Started(), (Battle{2, c.difMul, {0.5f, 0, 1, 1}, -1.0f}));
        // The battle's result is not needed here, so the round is dropped and the walker put away
        // before the next case takes the contract anew.
        LeaveBattle();
        walker.PutAway();
    }
}

TEST_F(Quest_CorporateHeistTest, TheFirstAttemptUsesItsCompoundUpAndCompletesNothing) {
    for (const bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        TakeAndRead();
        // Kept as a pointer because the compound is no longer in the marked list after the
        // attempt, when its state is checked.
        SMLocation* compound = Marked().at(0);
        Attempt(*compound, won);
        EXPECT_FALSE(compound->HasQuest()) << "the compound cannot be tried again";
        EXPECT_EQ(Marked().size(), 1u) << "only the other compound";
        // The count of compounds left falls from 2 to 1 on either result, but the device is
        // credited only for a win.
        EXPECT_EQ(Quest_CorporateHeist::objective1, 1);
        EXPECT_EQ(Quest_CorporateHeist::objective2, won ? 1 : 0);
        // Lets time pass before looking, since a debrief opens after a wait and would not show up
        // at once.
        walker.PassSeconds(1.5f);
        EXPECT_FALSE(walker.IsOpen()) << "no debrief with a compound left";
        EXPECT_FALSE(QuestManager::questCompleted);
    }
}

TEST_F(Quest_CorporateHeistTest, TheContractSucceedsWhateverTheResultsAndPaysPerDevice) {
    struct Case {
        bool first, second;
        std::int32_t extra;
    };
    // Covers each pairing of results at 50 per device. One win pays 50 whether it comes first or
    // second, and two losses still complete the contract, with an extra of 0.
    for (const Case c : {Case{false, false, 0}, Case{true, false, 50}, Case{false, true, 50},
                         Case{true, true, 100}}) {
        SCOPED_TRACE(c.extra);
        TakeAndRead();
        // The list is copied once, before the first attempt. Asking again afterwards would return
        // only one compound, and index 1 would be out of range.
        const auto compounds = Marked();
        ASSERT_EQ(compounds.size(), 2u);
        Attempt(*compounds[0], c.first);
        Attempt(*compounds[1], c.second);
        EXPECT_EQ(Heist()->GetRewardCreditsEX(), c.extra);
        ASSERT_TRUE(DebriefAfterTheWait());
        // The employer's words are the same for no device as for two; only the extra pay shows the
        // difference.
        EXPECT_EQ(OnePage(),
                  "With the task completed you report back to your employer. He informs you "
                  "that his organization is very pleased with the outcome of the mission.\n\n"
                  "The job's done.");
        // Read before the debrief is left, so the payout is the only thing between the two
        // readings.
        const std::int32_t credits = RscControl::GetCredits();
        walker.Continue();
        EXPECT_TRUE(QuestManager::questCompleted);
        walker.PassSeconds(4.5f);
        const auto* summary = Korvane_UI::UIContractSummary::instance.Get();
        ASSERT_NE(summary, nullptr);
        ASSERT_TRUE(Korvane_UI::UIContractSummary::IsShowing()) << "a success with its pay";
        EXPECT_EQ(summary->base, 180);
        EXPECT_EQ(summary->extra, c.extra);
        walker.TakePayout();
        EXPECT_EQ(RscControl::GetCredits(), credits + summary->totalCreditGain);
    }
}

}  // namespace
}  // namespace Korvane

// Operation Foxhound: its answers and gate, the Federation's briefing with its two answers, the
// real base (from range, or a battle whose loss keeps it marked) and the civilian plant (from
// range, or the troops' discovery without a battle), and the debrief with or without the word
// on the bogus intel.
#include "quests/contracts/Quest_DestroyAllianceBase.h"

#include "core/RscControl.h"
#include "encounters/PortraitDB.h"
#include "quests/framework/QuestManager.h"
#include "ui/campaign/UIContractSummary.h"

#include "quests/contracts/ContractFixture.h"

#include <gmock/gmock.h>

namespace Korvane {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// Plays a contract with two marked places that look alike: id 0 is the real base and id 1 the
// civilian plant. objective1 starts at 2 and falls as places are dealt with, while objective2
// becomes 1 only when troops land at the plant and find out what it is. That second value does not
// change the pay, but it adds to the debrief's last page. TakeAndRead has to come first, then both
// places through DealWith or StormTheBase, and then Debrief.
class Quest_DestroyAllianceBaseTest : public ContractTest {
protected:
    std::shared_ptr<Quest> Foxhound() const {
        return QuestManager::GetQuest(Quest_DestroyAllianceBase::ID);
    }
    // The given answer is picked on whichever page offers choices, and plain pages are continued,
    // so either way through the briefing ends here with both places marked.
    void TakeAndRead(const std::string& answer = "It'll be done") {
        Quest_DestroyAllianceBase::count = 1;
        Take(Quest_DestroyAllianceBase::ID);
        while (walker.IsOpen()) {
            OnePage();
            if (walker.Labels().empty()) {
                walker.Continue();
            } else {
                ASSERT_TRUE(walker.Pick(answer));
            }
        }
        ASSERT_THAT(MarkerIds(), UnorderedElementsAre(0, 1));
    }
    // Returns null when no marked place carries the id. DealWith and StormTheBase assert on that
    // before they visit.
    static SMLocation* MarkedWith(std::int32_t id) {
        for (SMLocation* loc : Marked())
            if (loc->questEncID == id) return loc;
        return nullptr;
    }
    // A location dealt with by the answer, its result page read (no battle).
    void DealWith(std::int32_t id, const std::string& answer) {
        SMLocation* place = MarkedWith(id);
        ASSERT_NE(place, nullptr);
        ASSERT_TRUE(Visit(*place));
        OnePage();
        // Both places offer the same three choices, so the player cannot tell the plant from the
        // base before choosing.
        ASSERT_THAT(walker.Labels(), ElementsAre("Destroy from range", "Deploy troops", "Wait"));
        ASSERT_TRUE(walker.Pick(answer));
        // Holds for shots from range and for troops at the plant. Troops at the base do start a
        // battle and go through StormTheBase instead.
        EXPECT_FALSE(MainControl::IsInBattle());
        OnePage();
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
    }
    void StormTheBase(bool won) {
        SMLocation* base = MarkedWith(0);
        ASSERT_NE(base, nullptr);
        ASSERT_TRUE(Visit(*base));
        OnePage();
        ASSERT_TRUE(walker.Pick("Deploy troops"));
        ASSERT_TRUE(MainControl::IsInBattle());
        // Faction 1 is the Alliance, here at 1.25 times the strength. The whole battle is compared
        // at once, so a change in any of its four values fails.
        EXPECT_EQ(Started(), (Battle{1, 1.25f, {1, 0, 1, 1}, -1.0f}));
        LeaveBattle();
        if (won) {
            ASSERT_TRUE(walker.FeedBattleResult(0));
            OnePage();
            walker.Continue();
        } else {
            EXPECT_FALSE(walker.FeedBattleResult(1)) << "no page after a loss";
        }
    }
    // The two debrief pages; the second is returned, the contract completed and paid 250.
    std::string Debrief() {
        // EXPECT is used throughout because a gtest ASSERT cannot be used in a function that
        // returns a value. For the same reason the summary is tested with an if before it is read.
        EXPECT_TRUE(DebriefAfterTheWait());
        EXPECT_EQ(walker.Node()->icon, nullptr) << "the report is narration";
        OnePage();
        walker.Continue();
        EXPECT_EQ(walker.Node()->icon, PortraitDB::GetFederation());
        const std::string word = OnePage();
        walker.Continue();
        EXPECT_TRUE(QuestManager::questCompleted);
        walker.PassSeconds(4.5f);
        const auto* summary = Korvane_UI::UIContractSummary::instance.Get();
        EXPECT_NE(summary, nullptr);
        if (summary) {
            EXPECT_EQ(summary->base, 250);
            EXPECT_EQ(summary->extra, 0);
            // The payout is taken here, so a caller can take the contract a second time after this
            // returns.
            walker.TakePayout();
        }
        return word;
    }
};

TEST_F(Quest_DestroyAllianceBaseTest, TheContractsAnswersAndItsGate) {
    const auto q = Foxhound();
    EXPECT_EQ(q->GetName(), "Operation Foxhound");
    EXPECT_EQ(q->GetFaction(), "Federation");
    EXPECT_EQ(q->GetDesp(), "Search and neutralize some covert Alliance bases in the area.");
    EXPECT_EQ(q->GetObjectiveDesp(),
              "Locate and destroy the Alliance bases on the marked locations in starmap");
    EXPECT_EQ(q->GetRewardDesp(), "rewards: 250credits");
    EXPECT_EQ(q->GetRewardCreditsEX(), 0);
    EXPECT_FALSE(q->IsFactionQuest());
    EXPECT_EQ(q->GetLocCountH(), 5);
    EXPECT_EQ(q->GetLocCountV(), 2);
    EXPECT_EQ(q->GetHostileCount(), 1);
    EXPECT_EQ(q->GetDistressCount(), 1);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(q->GetPOICount(), 2);
        EXPECT_THAT(q->GetCivilianCount(), ::testing::AnyOf(5, 6));
    }
    // Open without a side and to the Federation, closed to the Alliance, whose bases are the
    // target.
    for (const auto& [side, offered] : {std::pair{-1, true}, {0, true}, {1, false}}) {
        QuestManager::playerSide = side;
        EXPECT_EQ(q->IsAvailable(), offered) << side;
    }
    Quest_DestroyAllianceBase::objective1 = 1;
    Quest_DestroyAllianceBase::objective2 = 1;
    EXPECT_EQ(q->GetProgressCache1(), 1);
    EXPECT_EQ(q->GetProgressCache2(), 1);
    // The extra stays 0 with both progress values set: finding the civilians changes what is said,
    // not what is paid.
    EXPECT_EQ(q->GetRewardCreditsEX(), 0);
}

TEST_F(Quest_DestroyAllianceBaseTest, TheBriefingOpensAtOnceWithEitherAnswer) {
    for (const char* answer : {"What about collateral damage on the civilians?", "It'll be done"}) {
        SCOPED_TRACE(answer);
        // Reset in each round, so the check at the end shows that this briefing neither opens with
        // the introduction nor marks it as given.
        QuestManager::introToFederation = false;
        Quest_DestroyAllianceBase::count = 1;
        Take(Quest_DestroyAllianceBase::ID);
        EXPECT_EQ(walker.Node()->icon, PortraitDB::GetFederation());
        OnePage();
        ASSERT_THAT(walker.Labels(),
                    ElementsAre("What about collateral damage on the civilians?", "It'll be done"));
        ASSERT_TRUE(walker.Pick(answer));
        // Converted to std::string because comparing two const char* would compare addresses and
        // not the text. Only the question leads to the extra narrated page.
        if (std::string(answer) != "It'll be done") {
            EXPECT_EQ(walker.Node()->icon, nullptr) << "the officer's pause is narration";
            OnePage();
            walker.Continue();
        }
        EXPECT_EQ(walker.Node()->icon, PortraitDB::GetFederation());
        OnePage();
        EXPECT_TRUE(walker.Labels().empty());
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
        EXPECT_FALSE(QuestManager::introToFederation) << "no introduction page";
        // Checked in both rounds, so a new contract must start from 2 and 0 whatever was answered.
        EXPECT_EQ(Quest_DestroyAllianceBase::objective1, 2);
        EXPECT_EQ(Quest_DestroyAllianceBase::objective2, 0);
    }
}

TEST_F(Quest_DestroyAllianceBaseTest, ALostBattleAtTheBaseKeepsItMarked) {
    TakeAndRead();
    // The pointer is kept from before the battle, so the check afterwards is on the very same
    // location and not on another one marked in its stead.
    SMLocation* base = MarkedWith(0);
    StormTheBase(false);
    EXPECT_EQ(base->questEncID, 0);
    EXPECT_EQ(Quest_DestroyAllianceBase::objective1, 2);
}

TEST_F(Quest_DestroyAllianceBaseTest, TheTroopsAtThePlantAddTheWordOnTheBogusIntel) {
    TakeAndRead();
    // The first run keeps troops away from the plant, so objective2 stays 0 and its last page
    // serves as the measure for the second run.
    DealWith(0, "Destroy from range");
    DealWith(1, "Destroy from range");
    EXPECT_EQ(Quest_DestroyAllianceBase::objective2, 0);
    const std::string fromRange = Debrief();

    TakeAndRead("What about collateral damage on the civilians?");
    StormTheBase(true);
    // A won battle deals with the base just as a shot from range does: 2 goes to 1, and the plant
    // is what remains.
    EXPECT_EQ(Quest_DestroyAllianceBase::objective1, 1);
    DealWith(1, "Deploy troops");
    EXPECT_EQ(Quest_DestroyAllianceBase::objective2, 1) << "found to be civilian, no battle";
    const std::string withTroops = Debrief();

    EXPECT_NE(withTroops, fromRange);
    // Only the length is compared, so the wording of the added paragraph can change without
    // touching this test.
    EXPECT_GT(withTroops.size(), fromRange.size()) << "one more paragraph";
}

}  // namespace
}  // namespace Korvane

// Pay back: its answers, Westman's briefing, the two compounds with their attack and "Wait",
// the three attacks with completion at two compounds destroyed or when the attacks run out, a
// lost compound kept marked, and the gang's faction and markers across a save and load.
#include "quests/contracts/Quest_PayBack.h"

#include "core/RscControl.h"
#include "encounters/PortraitDB.h"
#include "quests/framework/QuestManager.h"
#include "ui/campaign/UIContractSummary.h"

#include "quests/contracts/ContractFixture.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace Korvane {
namespace {

using ::testing::AnyOf;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::StartsWith;
using ::testing::UnorderedElementsAre;

// Plays a contract with a limited number of attacks: objective1 holds the attacks left, 3 at the
// launch, and objective2 the compounds destroyed, 2 at most. Attack plays one visit from the
// marker to the result page and spends one attack. DebriefAndPayout takes over when two compounds
// are down or no attack is left. Both endings are a success; they differ in the debrief's opening
// and in the extra pay, 80 for each compound on top of a base of 200.
class Quest_PayBackTest : public ContractTest {
protected:
    std::shared_ptr<Quest> PayBack() const { return QuestManager::GetQuest(Quest_PayBack::ID); }
    void TakeAndRead() {
        Quest_PayBack::count = 1;
        Take(Quest_PayBack::ID);
        EXPECT_EQ(walker.Node()->icon, PortraitDB::GetWest());
        OnePage();
        ASSERT_THAT(walker.Labels(), ElementsAre("No problem"));
        ASSERT_TRUE(walker.Pick("No problem"));
        EXPECT_EQ(walker.Node()->icon, PortraitDB::GetWest());
        EXPECT_EQ(OnePage(), "Good. Get out there and unleash hell!");
        EXPECT_TRUE(walker.Labels().empty());
        walker.Continue();
        ASSERT_FALSE(walker.IsOpen());
    }
    // One attack at the compound: the battle against a hostile faction, its result read.
    void Attack(SMLocation& compound, bool won) {
        // The compound must still be marked. A failed ASSERT leaves only this helper, so the
        // calling test goes on and its own counts have to notice the missing attack.
        ASSERT_TRUE(Visit(compound));
        OnePage();
        ASSERT_THAT(walker.Labels(), ElementsAre("Attack", "Wait"));
        ASSERT_TRUE(walker.Pick("Attack"));
        ASSERT_TRUE(MainControl::IsInBattle());
        const Battle b = Started();
        EXPECT_GE(b.fac, 4);
        EXPECT_LE(b.fac, 11);
        factions.push_back(b.fac);
        EXPECT_EQ(b.difMul, 1.15f);
        EXPECT_EQ(b.odds, (std::vector<float>{0.5f, 0, 1, 1}));
        EXPECT_EQ(b.surrender, -1.0f);
        LeaveBattle();
        // Result 0 is a win and 1 a loss. Both open a page here, unlike at the hideout and the
        // convoys, where a loss just ends the encounter.
        ASSERT_TRUE(walker.FeedBattleResult(won ? 0 : 1));
        const std::string page = OnePage();
        if (!won) {
            EXPECT_EQ(page, "Your attack failed. Looks like you will have to try again.");
        }
        walker.Continue();
    }
    // The debrief after the wait, read and continued, and the payout.
    void DebriefAndPayout(const std::string& opening, std::int32_t extra) {
        ASSERT_TRUE(DebriefAfterTheWait());
        EXPECT_EQ(walker.Node()->icon, PortraitDB::GetWest());
        EXPECT_THAT(OnePage(), StartsWith(opening));
        // Taken before the page is closed, so money paid by the completion itself, outside the
        // summary, would upset the last check.
        const std::int32_t credits = RscControl::GetCredits();
        walker.Continue();
        EXPECT_TRUE(QuestManager::questCompleted);
        EXPECT_TRUE(Quest_PayBack::completed);
        // The summary appears some time after the completion, so it is read only after this wait.
        walker.PassSeconds(4.5f);
        const auto* summary = Korvane_UI::UIContractSummary::instance.Get();
        ASSERT_NE(summary, nullptr);
        ASSERT_TRUE(Korvane_UI::UIContractSummary::IsShowing()) << "always a success";
        EXPECT_EQ(summary->base, 200);
        EXPECT_EQ(summary->extra, extra);
        walker.TakePayout();
        EXPECT_EQ(RscControl::GetCredits(), credits + summary->totalCreditGain);
    }
    // The faction of every battle started through Attack, in order. It grows over the whole test,
    // so a test that plays the contract several times has to clear it for each round.
    std::vector<int> factions;
};

TEST_F(Quest_PayBackTest, TheContractsAnswers) {
    const auto q = PayBack();
    EXPECT_EQ(q->GetName(), "Pay Back");
    EXPECT_EQ(q->GetFaction(), "Syndicate");
    EXPECT_EQ(q->GetDesp(), "Take on the local gang on behalf of the Syndicate");
    EXPECT_EQ(q->GetObjectiveDesp(),
              "Destroy the gangster's compound located on the marked locations in starmap");
    EXPECT_EQ(q->GetRewardDesp(), "rewards: 200credits");
    EXPECT_FALSE(q->IsFactionQuest());
    EXPECT_EQ(q->GetLocCountH(), 4);
    EXPECT_EQ(q->GetLocCountV(), 3);
    EXPECT_EQ(q->GetHostileCount(), 1);
    EXPECT_EQ(q->GetDistressCount(), 1);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(q->GetPOICount(), 2);
        EXPECT_THAT(q->GetCivilianCount(), AnyOf(5, 6));
    }
    for (const std::int32_t side : {-1, 0, 1}) {
        QuestManager::playerSide = side;
        EXPECT_TRUE(q->IsAvailable()) << side;
    }
    // Set by hand to reach the bonus without a battle: 2 compounds at 80 make 160. The attacks
    // left do not enter into it.
    Quest_PayBack::objective1 = 1;
    Quest_PayBack::objective2 = 2;
    EXPECT_EQ(q->GetProgressCache1(), 1);
    EXPECT_EQ(q->GetProgressCache2(), 2);
    EXPECT_EQ(q->GetRewardCreditsEX(), 160);
    // The setters write to the same statics that the getters read, so the bonus drops to 0 x 80 =
    // 0.
    q->SetProgressCache1(3);
    q->SetProgressCache2(0);
    EXPECT_EQ(Quest_PayBack::objective1, 3);
    EXPECT_EQ(q->GetRewardCreditsEX(), 0);
}

TEST_F(Quest_PayBackTest, TheLaunchMarksBothCompoundsAndDrawsAHostileFaction) {
    TakeAndRead();
    // Each compound has its own encounter number, and which location comes first is left open.
    EXPECT_THAT(MarkerIds(), UnorderedElementsAre(0, 1));
    EXPECT_EQ(Quest_PayBack::objective1, 3);
    EXPECT_EQ(Quest_PayBack::objective2, 0);
    EXPECT_GE(Quest_PayBack::GetFac(), 4);
    EXPECT_LE(Quest_PayBack::GetFac(), 11);
}

TEST_F(Quest_PayBackTest, WaitSpendsNoAttack) {
    TakeAndRead();
    SMLocation* compound = Marked().at(0);
    // May be 0 or 1, so it is remembered for the comparison and not assumed.
    const std::int32_t id = compound->questEncID;
    ASSERT_TRUE(Visit(*compound));
    OnePage();
    ASSERT_TRUE(walker.Pick("Wait"));
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_EQ(compound->questEncID, id);
    EXPECT_EQ(Quest_PayBack::objective1, 3);
    EXPECT_EQ(Quest_PayBack::objective2, 0);
}

TEST_F(Quest_PayBackTest, TwoWinsCompleteAtOnceWithTheBonus) {
    TakeAndRead();
    // Both pointers are taken before the first win. A destroyed compound loses its marker, so a
    // later Marked() would hold only one entry.
    const auto compounds = Marked();
    ASSERT_EQ(compounds.size(), 2u);
    Attack(*compounds[0], true);
    EXPECT_FALSE(compounds[0]->HasQuest()) << "a destroyed compound stays unmarked";
    walker.PassSeconds(1.5f);
    EXPECT_FALSE(walker.IsOpen()) << "one compound left";
    Attack(*compounds[1], true);
    EXPECT_EQ(Quest_PayBack::objective1, 1) << "the third attack is never needed";
    DebriefAndPayout("The job is done.", 160);
}

TEST_F(Quest_PayBackTest, ALostAttackWithAttacksLeftKeepsItsCompoundMarked) {
    TakeAndRead();
    SMLocation* compound = Marked().at(0);
    const std::int32_t id = compound->questEncID;
    Attack(*compound, false);
    EXPECT_EQ(compound->questEncID, id) << "the compound can be attacked again";
    EXPECT_EQ(Marked().size(), 2u);
    // A loss costs the attack but not the compound: the attacks go from 3 to 2 and the destroyed
    // count stays at 0.
    EXPECT_EQ(Quest_PayBack::objective1, 2);
    EXPECT_EQ(Quest_PayBack::objective2, 0);
    walker.PassSeconds(1.5f);
    EXPECT_FALSE(walker.IsOpen()) << "no debrief with attacks left";
}

TEST_F(Quest_PayBackTest, SpentAttacksCompleteWithSuccessAndEightyPerCompound) {
    struct Case {
        std::vector<bool> results;  // at the first marked compound each time
        std::int32_t extra;
    };
    // In {false, true, false} the lost compound keeps its marker and falls to the second attack;
    // the third meets the other compound and fails, so one destroyed pays 80. {true, false, false}
    // gets the same 80 by winning first and then losing twice at the compound left. No case wins
    // twice, as that leads to the other debrief.
    for (const Case& c : {Case{{false, false, false}, 0}, Case{{false, true, false}, 80},
                          Case{{true, false, false}, 80}}) {
        SCOPED_TRACE(c.extra);
        factions.clear();
        TakeAndRead();
        for (const bool won : c.results) {
            ASSERT_FALSE(Marked().empty());
            Attack(*Marked()[0], won);
        }
        EXPECT_EQ(Quest_PayBack::objective1, 0);
        EXPECT_EQ(factions.size(), 3u) << "each attack meets a hostile faction";
        DebriefAndPayout("That gang proved tougher than we thought.", c.extra);
        // Compounds still standing lose their markers when the contract ends.
        EXPECT_TRUE(Marked().empty());
    }
}

TEST_F(Quest_PayBackTest, ARestoreBeforeAnyAttackMarksOneMoreCompoundAndDrawsAFaction) {
    TakeAndRead();
    Quest_PayBack::fac = 0;  // as a fresh program holds it before the load
    SaveAndLoad();
    EXPECT_EQ(Quest_PayBack::objective1, 3);
    EXPECT_GE(Quest_PayBack::GetFac(), 4) << "the faction is not saved but drawn again";
    EXPECT_LE(Quest_PayBack::GetFac(), 11);
    const auto ids = MarkerIds();
    ASSERT_EQ(ids.size(), 3u) << "three attacks left, two markers: one more";
    // The added marker repeats one of the two encounter numbers, giving 0, 0, 1 or 0, 1, 1 in some
    // order. The counts of 0 and 1 must therefore add up to 3, with each present at least once.
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 0) + std::count(ids.begin(), ids.end(), 1), 3);
    EXPECT_GE(std::count(ids.begin(), ids.end(), 0), 1);
    EXPECT_GE(std::count(ids.begin(), ids.end(), 1), 1);
    // Shows that a restored marker still leads to a playable attack, with the newly drawn faction
    // in the hostile range.
    Attack(*Marked()[0], true);
}

TEST_F(Quest_PayBackTest, TwoWinsRestoredInTheWaitCompleteWithoutAThirdAttack) {
    TakeAndRead();
    const auto compounds = Marked();
    Attack(*compounds[0], true);
    Attack(*compounds[1], true);
    // The save falls between the second win and the debrief, with one attack unspent. A restore
    // that looked only at the attacks left would mark a compound again.
    SaveAndLoad();
    EXPECT_EQ(QuestManager::GetQuestProgressCached2(), 2);
    EXPECT_TRUE(Marked().empty()) << "nothing marked again";
    // Nothing is played after the load: two compounds destroyed are enough for the restore to
    // start the debrief.
    ASSERT_TRUE(RunUntil([this] { return walker.IsOpen(); }, 3.0f, 0.02f)) << "the debrief";
    EXPECT_THAT(OnePage(), StartsWith("The job is done."));
    walker.Continue();
    EXPECT_TRUE(QuestManager::questCompleted);
    EXPECT_EQ(PayBack()->GetRewardCreditsEX(), 160);
}

TEST_F(Quest_PayBackTest, DestroyedCompoundsNeverCountMoreThanTwo) {
    // Set by hand because play does not get here: two wins spend two attacks and leave 1 at most.
    Quest_PayBack::objective1 = 3;
    Quest_PayBack::objective2 = 2;
    Quest_PayBack::ObjectiveAchieved(true);
    // The third success is not counted, so the bonus stays at 2 x 80 = 160 and does not become
    // 240.
    EXPECT_EQ(Quest_PayBack::objective2, 2);
    EXPECT_EQ(PayBack()->GetRewardCreditsEX(), 160);
}

}  // namespace
}  // namespace Korvane

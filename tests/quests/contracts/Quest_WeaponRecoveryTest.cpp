// The weapon recovery: its answers, the Alliance's briefing, the warehouse taken by battle or by
// the bluff, the depot drawn away from a fresh far location, the interception two game hours
// later (won, escaped, lost) routed back to the warehouse and only while the caches are on the
// way, a restore in phase 2, and the debrief with the join offer.
#include "quests/contracts/Quest_WeaponRecovery.h"

#include "core/RscControl.h"
#include "encounters/EncManager.h"
#include "encounters/PortraitDB.h"
#include "presentation/UIText.h"
#include "quests/contracts/Quest_WeaponRecovery_Loc1.h"
#include "quests/framework/QuestManager.h"
#include "ui/campaign/UIContractSummary.h"

#include "platform/Random.h"

#include "quests/contracts/ContractFixture.h"
#include "support/ArrangedDraws.h"

#include <gmock/gmock.h>

namespace Korvane {
namespace {

using testing::ArrangeDraws;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::StartsWith;
using testing::ValueNear;

// Compared with the node's raw text in Intercepted, so it has to match to the letter, line breaks
// included.
constexpr const char* kInterception =
    "You have been stopped by what appears to be a band of hostile Federation's mech.\n\nThey "
    "demand you to hand over the caches you have just secured or they will attack.";

// The helpers follow the contract's course: TakeAndRead leaves the warehouse marked with id 0,
// TakeTheCaches turns that into the depot with id 1, Intercepted lets the two hours pass, and
// Deliver ends at the payout. objective1 is 0 before the caches are taken and 1 afterwards;
// objective2 becomes 1 when the interception is won.
class Quest_WeaponRecoveryTest : public ContractTest {
protected:
    std::shared_ptr<Quest> Job() const { return QuestManager::GetQuest(Quest_WeaponRecovery::ID); }
    // Joining the Alliance first keeps the join offer out of the debrief, which Deliver depends
    // on. Tests about the briefing's branches or the offer take the contract themselves instead.
    void TakeAndRead() {
        QuestManager::introToAlliance = true;
        QuestManager::JoinFaction(1);
        Take(Quest_WeaponRecovery::ID);
        OnePage();
        ASSERT_TRUE(walker.Pick("Consider it done."));
        OnePage();
        walker.Continue();
        ASSERT_FALSE(walker.IsOpen());
    }
    // The warehouse won in battle; the depot is then marked.
    void TakeTheCaches() {
        // Has to be called while the warehouse is the one marked place, since the visit simply
        // takes the first marker.
        ASSERT_EQ(Marked().size(), 1u);
        ASSERT_TRUE(Visit(*Marked()[0]));
        OnePage();
        ASSERT_TRUE(Fight("Attack", true));
        EXPECT_EQ(OnePage(), "The caches have been secured. Time to bring them back.");
        walker.Continue();
    }
    // Two game hours of running clock bring the interception.
    bool Intercepted() {
        // 2.1 hours is just past the two that are needed. The clock is then paused, and the short
        // wait in seconds gives the page time to open without more game hours being run on
        // purpose.
        walker.PassHours(2.1f);
        TimeControl::PauseGame();
        walker.PassSeconds(0.6f);
        // The text is checked as well as the open dialog, so some other page does not count as the
        // interception. Node is read only when a dialog is open.
        return walker.IsOpen() && walker.Node()->mainText[0] == kInterception;
    }
    // The depot reached: the debrief, read through to the payout.
    void Deliver(std::int32_t extra) {
        // Needs the depot as the only marker. The parameter is the bonus expected in the summary:
        // 50 after a won interception, 0 after an escape.
        ASSERT_EQ(MarkerIds(), std::vector<std::int32_t>{1});
        ASSERT_TRUE(Visit(*Marked()[0]));
        EXPECT_THAT(OnePage(), EndsWith("Time to get paid."));
        walker.Continue();
        ASSERT_TRUE(DebriefAfterTheWait());
        EXPECT_EQ(walker.Node()->icon, PortraitDB::GetAlliance());
        EXPECT_THAT(OnePage(), EndsWith("Anyway your job here is done. You have our thanks."));
        // Taken before the debrief is passed, so the last line measures just what the payout adds.
        const std::int32_t credits = RscControl::GetCredits();
        walker.Continue();
        EXPECT_TRUE(QuestManager::questCompleted) << "a side joined: no offer";
        walker.PassSeconds(4.5f);
        const auto* summary = Korvane_UI::UIContractSummary::instance.Get();
        ASSERT_NE(summary, nullptr);
        EXPECT_EQ(summary->base, 180);
        EXPECT_EQ(summary->extra, extra);
        walker.TakePayout();
        EXPECT_EQ(RscControl::GetCredits(), credits + summary->totalCreditGain);
    }
};

TEST_F(Quest_WeaponRecoveryTest, TheContractsAnswers) {
    const auto q = Job();
    EXPECT_EQ(q->GetName(), "Weapon Recovery");
    EXPECT_EQ(q->GetFaction(), "Alliance");
    EXPECT_EQ(q->GetDesp(),
              "An Alliance weapon manufacturing plant has been broken in.\n\nHelp them to "
              "recover the stolen caches of weapons.");
    EXPECT_EQ(q->GetRewardDesp(), "rewards: 180credits");
    EXPECT_TRUE(q->IsFactionQuest());
    EXPECT_EQ(q->GetLocCountH(), 4);
    EXPECT_EQ(q->GetLocCountV(), 2);
    EXPECT_EQ(q->GetHostileCount(), 2);
    EXPECT_EQ(q->GetCivilianCount(), 5);
    EXPECT_EQ(q->GetDistressCount(), 1);
    EXPECT_EQ(q->GetPOICount(), 2);
    // The objectives are set by hand to get both texts without playing: 0 asks for the recovery, 1
    // for the delivery.
    Quest_WeaponRecovery::objective1 = 0;
    EXPECT_EQ(q->GetObjectiveDesp(),
              "Recover the stolen Alliance weapons from the marked location in starmap");
    Quest_WeaponRecovery::objective1 = 1;
    EXPECT_EQ(q->GetObjectiveDesp(),
              "Send the weapons to the Alliance depot in the marked location in starmap");
    Quest_WeaponRecovery::objective2 = 1;
    EXPECT_EQ(q->GetRewardCreditsEX(), 50);
    // Side 0 is the Federation and side 1 the Alliance, the number TakeAndRead joins with.
    QuestManager::playerSide = 0;
    EXPECT_FALSE(q->IsAvailable()) << "never for the Federation";
}

TEST_F(Quest_WeaponRecoveryTest, TheBriefingEitherWayEndsWithTheTrackerUpload) {
    QuestManager::introToAlliance = true;
    // Taken without joining a side, so this covers the briefing of a player who has only been
    // introduced.
    Take(Quest_WeaponRecovery::ID);
    EXPECT_EQ(walker.Node()->icon, PortraitDB::GetAlliance());
    OnePage();
    ASSERT_THAT(walker.Labels(), ElementsAre("Any idea who's behind it?", "Consider it done."));
    // The question is a detour: its answer still offers acceptance, and the upload page and the
    // marker follow as they do without it.
    ASSERT_TRUE(walker.Pick("Any idea who's behind it?"));
    OnePage();
    ASSERT_TRUE(walker.Pick("Consider it done"));
    EXPECT_EQ(OnePage(),
              "Good, the tracker signature has been uploaded to your computer.\n\nBring those "
              "weapons back! ");
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_THAT(MarkerIds(), ElementsAre(0));
}

TEST_F(Quest_WeaponRecoveryTest, TheBluffSkipsTheBattleButNotTheInterception) {
    TakeAndRead();
    ASSERT_TRUE(Visit(*Marked()[0]));
    OnePage();
    ASSERT_THAT(walker.Labels(), ElementsAre("Attack", "Demand them to surrender", "Wait"));
    // A draw of 0.1 makes the bluff work, while the 0.6 in the next test makes it fail.
    ArrangeDraws({ValueNear(0.1f)});
    ASSERT_TRUE(walker.Pick("Demand them to surrender"));
    EXPECT_THAT(OnePage(), StartsWith(Korvane_UI::UIText::HighlightText("[Success]") +
                                      " Knowing your intention, the mechs simply took off and "
                                      "run, "));
    walker.Continue();
    EXPECT_FALSE(MainControl::IsInBattle());
    EXPECT_EQ(Quest_WeaponRecovery::objective1, 1);
    EXPECT_THAT(MarkerIds(), ElementsAre(1));
    // Taking the caches starts the two hours, however they were taken, so the bluff does not spare
    // the player the interception.
    EXPECT_TRUE(Intercepted());
}

TEST_F(Quest_WeaponRecoveryTest, AFailedBluffFightsTheWarehouseBattle) {
    TakeAndRead();
    // Kept so that the end of the test can look at this very location after the loss.
    SMLocation* warehouse = Marked()[0];
    ASSERT_TRUE(Visit(*warehouse));
    OnePage();
    ArrangeDraws({ValueNear(0.6f)});
    ASSERT_TRUE(walker.Pick("Demand them to surrender"));
    EXPECT_EQ(OnePage(), Korvane_UI::UIText::HighlightText("[Fail]") +
                             " The mechs simple ignore your plea and start to attack.\n\nTime "
                             "to fight back.");
    walker.Continue();
    ASSERT_TRUE(MainControl::IsInBattle());
    // The started battle is checked against the warehouse's own settings. The interception differs
    // in both fac and odds, which tells the two fights apart.
    const Battle b = Started();
    EXPECT_EQ(b.fac, 6);
    EXPECT_EQ(b.difMul, 1.0f);
    EXPECT_EQ(b.odds, (std::vector<float>{0, 0, 0, 1}));
    LeaveBattle();
    EXPECT_FALSE(walker.FeedBattleResult(1)) << "no page after a loss";
    // The loss leaves id 0 on the same place and objective1 at 0, so the warehouse can be tried
    // again.
    EXPECT_EQ(warehouse->questEncID, 0);
    EXPECT_EQ(Quest_WeaponRecovery::objective1, 0);
}

TEST_F(Quest_WeaponRecoveryTest, TheDepotNeverLiesOnTheFarLocationDrawnForIt) {
    TakeAndRead();
    // One draw could miss the far location by luck; forty seeds make a depot placed on it likely
    // to show.
    for (std::int32_t seed = 1; seed <= 40; ++seed) {
        // Removes the depot of the round before, which would otherwise be counted along with the
        // new one.
        for (const auto& loc : SMControl::GetLocationList()) loc->ClearQuest();
        engine::Random::InitState(seed);
        // The generator's state is saved, the far location drawn, and the state put back, so
        // Phase2 starts from the same sequence. Without the reset, far would come from other draws
        // than those Phase2 gets.
        const engine::Random::State state = engine::Random::GetState();
        const std::int32_t far = SMControl::GetFurtherestOrEquivalentLocIdx();
        engine::Random::SetState(state);
        Quest_WeaponRecovery::Phase2();
        const auto depots = Marked();
        ASSERT_EQ(depots.size(), 1u) << seed;
        EXPECT_EQ(depots[0]->questEncID, 1);
        // The function returns an index while the depot gives its ID, so the comparison relies on
        // both numbering the locations alike.
        EXPECT_NE(depots[0]->ID, far) << seed;
    }
}

TEST_F(Quest_WeaponRecoveryTest, ARestoreInPhaseTwoMarksANewDepotNotTheWarehouse) {
    TakeAndRead();
    TakeTheCaches();
    // Clearing the markers before saving means a depot found after the load must have been marked
    // by the restore. With objective1 at 1, that has to be id 1, not the warehouse's 0.
    for (const auto& loc : SMControl::GetLocationList()) loc->ClearQuest();
    SaveAndLoad();
    EXPECT_THAT(MarkerIds(), ElementsAre(1));
    EXPECT_EQ(Quest_WeaponRecovery::objective1, 1);
}

TEST_F(Quest_WeaponRecoveryTest, TheInterceptionWonPaysFiftyAndReachesTheWarehouse) {
    TakeAndRead();
    TakeTheCaches();
    // Another quest encounter entered in between does not take the interception's result.
    EncManager::SetCurrentEncID(1);
    ASSERT_TRUE(Intercepted());
    OnePage();
    // Opening the interception turns the id back from the 1 set above to the warehouse's 0, so the
    // battle's result goes to the encounter that knows about the caches.
    EXPECT_EQ(EncManager::GetCurrentEncID(), 0);
    ASSERT_THAT(walker.Labels(),
                ElementsAre("Fight back", ::testing::EndsWith("Try to disengage")));
    ASSERT_TRUE(walker.Pick("Fight back"));
    ASSERT_TRUE(MainControl::IsInBattle());
    const Battle b = Started();
    EXPECT_EQ(b.fac, 0);
    EXPECT_EQ(b.odds, (std::vector<float>{1, 0, 0, 1}));
    LeaveBattle();
    // The result is 2 here, not 0, and still counts as won: objective2 rises to 1 and Deliver
    // finds the 50 extra credits.
    EXPECT_FALSE(walker.FeedBattleResult(2)) << "no page after the won interception";
    EXPECT_EQ(Quest_WeaponRecovery::objective2, 1);
    Deliver(50);
}

TEST_F(Quest_WeaponRecoveryTest, EscapingTheInterceptionChangesNothing) {
    TakeAndRead();
    TakeTheCaches();
    ASSERT_TRUE(Intercepted());
    OnePage();
    // 0.0 is the lowest draw, so the escape works without this test knowing the exact chance.
    ArrangeDraws({ValueNear(0.0f)});
    // Picked by position, because the label has something in front of "Try to disengage"; the test
    // above checks its ending only.
    ASSERT_TRUE(walker.Pick(walker.Labels().at(1)));
    EXPECT_THAT(OnePage(), StartsWith(Korvane_UI::UIText::HighlightText("[Success]")));
    walker.Continue();
    EXPECT_FALSE(MainControl::IsInBattle());
    EXPECT_EQ(Quest_WeaponRecovery::objective2, 0);
    EXPECT_FALSE(QuestManager::questCompleted);
    // Escaping costs nothing but the bonus: the depot is still marked and the base pay stays the
    // same.
    Deliver(0);
}

TEST_F(Quest_WeaponRecoveryTest, LosingTheInterceptionFailsTheContract) {
    TakeAndRead();
    TakeTheCaches();
    ASSERT_TRUE(Intercepted());
    OnePage();
    ASSERT_TRUE(walker.Pick("Fight back"));
    ASSERT_TRUE(MainControl::IsInBattle());
    LeaveBattle();
    // Unlike a loss at the warehouse, this one opens a page, and passing that page ends the
    // contract.
    ASSERT_TRUE(walker.FeedBattleResult(3));
    EXPECT_EQ(OnePage(), "Losing the battle, you have no choice but to surrender the caches.");
    const std::int32_t credits = RscControl::GetCredits();
    walker.Continue();
    EXPECT_TRUE(QuestManager::questCompleted);
    // A failed contract is still recorded as completed and added to the list; only the pay shows
    // the difference.
    EXPECT_TRUE(Quest_WeaponRecovery::completed);
    EXPECT_EQ(QuestManager::completedQuest.back(), Quest_WeaponRecovery::ID);
    walker.PassSeconds(4.5f);
    EXPECT_EQ(RscControl::GetCredits(), credits) << "a failed contract pays nothing";
}

TEST_F(Quest_WeaponRecoveryTest, NoInterceptionOnceTheContractIsOver) {
    TakeAndRead();
    TakeTheCaches();
    // Ends the contract before the two hours are up. The payout is taken as well, so no summary is
    // left open when the wait begins.
    QuestManager::CompleteQuest(true);
    walker.PassSeconds(4.5f);
    walker.TakePayout();
    // Copied once the contract is recorded, so a late interception that completed it again would
    // show as a changed list.
    const auto completedList = QuestManager::completedQuest;
    EXPECT_FALSE(Intercepted());
    EXPECT_EQ(QuestManager::completedQuest, completedList);
}

TEST_F(Quest_WeaponRecoveryTest, WithoutASideTheDebriefLeadsIntoTheAlliancesOffer) {
    QuestManager::introToAlliance = true;
    Take(Quest_WeaponRecovery::ID);
    // The briefing is put away unread and objective1 set to the delivery phase, which lets
    // CheckCompletion lead to the debrief without a battle or a trip.
    walker.PutAway();
    Quest_WeaponRecovery::objective1 = 1;
    Quest_WeaponRecovery::CheckCompletion();
    ASSERT_TRUE(DebriefAfterTheWait());
    EXPECT_THAT(OnePage(), EndsWith("You have our thanks.\n\nThere's just one more thing."));
    walker.Continue();
    EXPECT_FALSE(QuestManager::questCompleted) << "the offer first";
    EXPECT_THAT(OnePage(), ::testing::HasSubstr("Alliance"));
    ASSERT_TRUE(walker.Pick("No"));
    OnePage();
    // The contract completes only when the page after the refusal is passed; until then the offer
    // holds it back.
    walker.Continue();
    EXPECT_TRUE(QuestManager::questCompleted);
    EXPECT_EQ(QuestManager::completedQuest.back(), Quest_WeaponRecovery::ID);
}

}  // namespace
}  // namespace Korvane

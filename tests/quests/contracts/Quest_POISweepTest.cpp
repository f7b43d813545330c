// The confidential survey: its answers, the Trade Union's greeting shared with the pirate hunt,
// the briefing, the completion test at ordinary encounter ends, the sale and the delivery, and
// a restore with no point of interest left.
#include "quests/contracts/Quest_POISweep.h"

#include "core/RscControl.h"
#include "encounters/ENode.h"
#include "encounters/PortraitDB.h"
#include "presentation/UIText.h"
#include "quests/contracts/Quest_PirateHunt.h"
#include "quests/framework/QuestManager.h"
#include "starmap/SMFloatingObject.h"
#include "ui/campaign/UIContractSummary.h"

#include "quests/contracts/ContractFixture.h"

#include <gmock/gmock.h>

namespace Korvane {
namespace {

using ::testing::AnyOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Both greetings are matched as the literal start of a page, so their wording has to change here
// and in the quests together.
constexpr const char* kIntro = "Captain, please to meet you. I represent the Galatic Trade Union.";
constexpr const char* kAgain = "Good to see you again captain.";
// Text of the warning logged when the completion test runs. Counting it before and after a step
// shows whether the test ran, which poiRemain alone cannot show when its value stays the same.
constexpr const char* kCheck = "CheckCompletion    ";

// Follows a contract that marks nothing on the map: its progress is the number of points of
// interest left, held as a copy in Quest_POISweep::poiRemain. That copy is refreshed when an
// ordinary encounter ends and at a restore, not when a point disappears. The tests therefore thin
// out the map with VisitAllBut first and then close a plain page with OrdinaryEncounter to run the
// completion test. At 0 the debrief follows and leads to the buyer's offer, where the story splits
// into a sale or a delivery.
class Quest_POISweepTest : public ContractTest {
protected:
    std::shared_ptr<Quest> Survey() const { return QuestManager::GetQuest(Quest_POISweep::ID); }

    void TakeAndRead() {
        Take(Quest_POISweep::ID);
        // Goes on until the briefing closes, taking the last answer where there are any. On the
        // first page that is "Consider it done", which skips the questions, and it works with
        // either greeting.
        while (walker.IsOpen()) {
            walker.ReadPages();
            const auto labels = walker.Labels();
            if (labels.empty()) {
                walker.Continue();
            } else {
                walker.Pick(labels.back());
            }
        }
    }
    // Every point of interest but keep taken off the map, as visits do.
    static void VisitAllBut(std::size_t keep) {
        // Removes the front entry until keep are left, so no iterator is held across a removal.
        // With 5 points and keep 1 that makes four removals; with keep at or above the size
        // nothing happens. poiRemain does not follow by itself.
        while (SMControl::GetPoiList().size() > keep)
            SMControl::RemovePOIItem(SMControl::GetPoiList().front().Get());
    }
    // An ordinary encounter (a plain page) read and closed.
    void OrdinaryEncounter() {
        // Built directly and not with ENode::QN, because the end of a quest page does not run the
        // completion test.
        walker.Open(std::make_shared<ENode>("Nothing out here.", nullptr, 0, false, false));
        walker.ReadPages();
        walker.Continue();
    }
    // The encounter on show played to its end: pages read, first answers, battles won. False
    // when it ended in a battle's result without a page, which is no ordinary end.
    bool PlayOut() {
        bool ordinary = true;
        // A step is one page or one battle. The limit of 40 keeps an encounter that never closes
        // from hanging the test.
        for (int i = 0; i < 40 && (walker.IsOpen() || MainControl::IsInBattle()); ++i) {
            if (MainControl::IsInBattle()) {
                LeaveBattle();
                // Overwritten by each battle, since only the latest one matters: if a page follows
                // it, the encounter goes on and can still end in the ordinary way.
                ordinary = walker.FeedBattleResult(0);
                continue;
            }
            walker.ReadPages();
            const auto labels = walker.Labels();
            if (labels.empty()) {
                walker.Continue();
            } else {
                // The first answer will do, because the caller cares only about how the encounter
                // ends.
                walker.Pick(labels[0]);
            }
        }
        return ordinary;
    }
    // The debrief brought to the buyer's offer and answered.
    void ToTheOffer() {
        // The order matters. Emptying the map changes nothing by itself; the encounter that ends
        // afterwards finds 0 points left and starts the debrief.
        VisitAllBut(0);
        OrdinaryEncounter();
        ASSERT_TRUE(DebriefAfterTheWait());
        EXPECT_EQ(walker.Node()->icon, nullptr);
        OnePage();
        ASSERT_THAT(walker.Labels(), ElementsAre("Agree", "Disagree"));
    }
};

TEST_F(Quest_POISweepTest, TheContractsAnswers) {
    const auto q = Survey();
    EXPECT_EQ(q->GetName(), "Confidential");
    EXPECT_EQ(q->GetFaction(), "Trade Union");
    EXPECT_EQ(q->GetDesp(),
              "Confidential. You will be briefed further once you accepted the contract.");
    // Set by hand, since this test does not take the contract and the objective text prints the
    // number held here.
    Quest_POISweep::poiRemain = 4;
    EXPECT_EQ(q->GetObjectiveDesp(),
              "Locate and scan all point of interest in the area\n\n - 4 remaining");
    EXPECT_EQ(q->GetRewardDesp(), "rewards: 220credits");
    EXPECT_EQ(q->GetRewardCreditsEX(), 0);
    EXPECT_FALSE(q->IsFactionQuest());
    EXPECT_EQ(q->GetLocCountH(), 5);
    EXPECT_EQ(q->GetLocCountV(), 2);
    EXPECT_EQ(q->GetHostileCount(), 0);
    for (int i = 0; i < 16; ++i) {
        EXPECT_THAT(q->GetPOICount(), AnyOf(4, 5));
        EXPECT_THAT(q->GetCivilianCount(), AnyOf(4, 5, 6));
        EXPECT_EQ(q->GetDistressCount(), 2);
    }
    for (const std::int32_t side : {-1, 0, 1}) {
        QuestManager::playerSide = side;
        EXPECT_TRUE(q->IsAvailable()) << side;
    }
    // Left to the end, because a count of 1 closes the contract, while the loop above expects it
    // open for every side.
    Quest_POISweep::count = 1;
    EXPECT_FALSE(q->IsAvailable());
}

TEST_F(Quest_POISweepTest, TheBriefingGreetsOnceAcrossBothTradeUnionContracts) {
    ASSERT_TRUE(QuestManager::firstTradeContract);
    Take(Quest_POISweep::ID);
    EXPECT_TRUE(walker.Node()->isQuest);
    EXPECT_EQ(walker.Node()->icon, PortraitDB::GetTradeUnion());
    EXPECT_THAT(OnePage(), StartsWith(std::string(kIntro) + "\n\n"));
    // This walk takes the long way through both questions. TakeAndRead covers the short one.
    EXPECT_THAT(walker.Labels(), ElementsAre("Any reason for doing this?", "Consider it done"));
    ASSERT_TRUE(walker.Pick("Any reason for doing this?"));
    OnePage();
    EXPECT_THAT(walker.Labels(), ElementsAre("I'll need more info than that", "Fine"));
    ASSERT_TRUE(walker.Pick("I'll need more info than that"));
    OnePage();
    EXPECT_THAT(walker.Labels(), ElementsAre("Fine"));
    ASSERT_TRUE(walker.Pick("Fine"));
    EXPECT_EQ(OnePage(), "Good. We look forward to the completion of the task.");
    EXPECT_TRUE(walker.Labels().empty());
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_FALSE(QuestManager::firstTradeContract);
    // No encounters and no markers of its own: the contract relies on whatever points of interest
    // the map holds.
    EXPECT_TRUE(Quest::encounterList.empty());
    for (const auto& loc : SMControl::GetLocationList()) EXPECT_FALSE(loc->HasQuest());

    // Later briefings of either contract greet as an old acquaintance.
    for (const std::int32_t idx : {Quest_POISweep::ID, Quest_PirateHunt::ID}) {
        // Opened straight from GetInitNode and put away unanswered, so the greeting is read
        // without taking the contract.
        walker.Open(QuestManager::GetQuest(idx)->GetInitNode());
        EXPECT_THAT(OnePage(), StartsWith(std::string(kAgain) + "\n\n")) << idx;
        walker.PutAway();
    }
}

TEST_F(Quest_POISweepTest, PirateHuntFirstIntroducesTheUnionAndTheSurveyThenDoesNot) {
    QuestManager::introToAlliance = true;
    walker.Open(QuestManager::GetQuest(Quest_PirateHunt::ID)->GetInitNode());
    EXPECT_THAT(OnePage(), StartsWith(kIntro));
    // The hunt is never accepted here, yet the survey greets an old acquaintance: having shown the
    // first briefing is enough to use up the introduction.
    walker.PutAway();
    walker.Open(Survey()->GetInitNode());
    EXPECT_THAT(OnePage(), StartsWith(kAgain));
}

TEST_F(Quest_POISweepTest, OnlyOrdinaryEncounterEndsTestAndTheLastPointsEncounterComesFirst) {
    TakeAndRead();
    // The launch gives 4 or 5 points, so the later checks compare with what this run got.
    const std::int32_t atLaunch = Quest_POISweep::poiRemain;
    EXPECT_THAT(atLaunch, AnyOf(4, 5));
    EXPECT_EQ(atLaunch, static_cast<std::int32_t>(SMControl::GetPoiList().size()));
    EXPECT_THAT(Survey()->GetObjectiveDesp(),
                HasSubstr(" - " + std::to_string(atLaunch) + " remaining"));

    // The count lags until an ordinary encounter ends, whichever it was.
    VisitAllBut(1);
    EXPECT_EQ(Quest_POISweep::poiRemain, atLaunch);
    // The warning may have been logged before, so the tests look at the difference and not at the
    // total.
    const int checks = CountLog(engine::LogLevel::Warning, kCheck);
    OrdinaryEncounter();
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, kCheck), checks + 1);
    EXPECT_EQ(Quest_POISweep::poiRemain, 1);

    // The last point investigated: its own encounter opens first and the point leaves the map.
    SMFloatingObject* last = SMControl::GetPoiList().front().Get();
    // Investigate is called directly here, so the map's current object has to be set by hand
    // first.
    SMControl::instance->currentSMObject = last;
    last->Investigate();
    walker.PassSeconds(0.6f);
    ASSERT_TRUE(walker.IsOpen()) << "the point of interest's encounter";
    EXPECT_TRUE(SMControl::GetPoiList().empty());
    // The point has left the map but the count still says 1, because the completion test waits for
    // the end of the encounter now on show.
    EXPECT_EQ(Quest_POISweep::poiRemain, 1);
    const bool ordinaryEnd = PlayOut();
    ASSERT_FALSE(walker.IsOpen());
    // An encounter that closed into a battle does not test; the next ordinary end does.
    if (!ordinaryEnd) OrdinaryEncounter();
    ASSERT_TRUE(DebriefAfterTheWait());
    EXPECT_EQ(Quest_POISweep::poiRemain, 0);
}

TEST_F(Quest_POISweepTest, AQuestPageOrABattleEndDoesNotTest) {
    TakeAndRead();
    VisitAllBut(0);
    const int checks = CountLog(engine::LogLevel::Warning, kCheck);
    walker.Open(ENode::QN("A quest page."));
    walker.ReadPages();
    walker.Continue();
    auto node = std::make_shared<ENode>("Pirates!", nullptr, 0, false, false);
    node->AddChoice(EChoice("Fight")).callback = [] {
        return ENode::StartBattle(0, 1, _Fac::Syndicate, 1.0f, {1, 0, 0, 1}, -1, -1.0f);
    };
    walker.Open(node);
    walker.ReadPages();
    ASSERT_TRUE(walker.Pick("Fight"));
    EXPECT_TRUE(MainControl::IsInBattle());
    // No result is fed after this, so the encounter ends in the battle, without a closing page.
    LeaveBattle();
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, kCheck), checks);
    walker.PassSeconds(1.5f);
    EXPECT_FALSE(walker.IsOpen()) << "no debrief";
    // The map is empty, yet the launch count still stands, as nothing has recounted it.
    EXPECT_GT(Quest_POISweep::poiRemain, 0);
    // The next ordinary end, whatever it was, completes.
    OrdinaryEncounter();
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, kCheck), checks + 1);
    EXPECT_TRUE(DebriefAfterTheWait());
}

TEST_F(Quest_POISweepTest, SellingPaysThreeHundredAtOnceAndFailsTheContract) {
    TakeAndRead();
    ToTheOffer();
    const std::int32_t credits = RscControl::GetCredits();
    ASSERT_TRUE(walker.Pick("Agree"));
    // Read before Continue, so a payment made only on closing the page would fail here.
    EXPECT_EQ(RscControl::GetCredits(), credits + 300) << "paid as the page opens";
    EXPECT_THAT(OnePage(),
                HasSubstr("You have gained " + Korvane_UI::UIText::WrapTextGain("300 credits") +
                          " from the transaction.\n\n"));
    EXPECT_FALSE(QuestManager::questCompleted);
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_TRUE(QuestManager::questCompleted);
    EXPECT_TRUE(Quest_POISweep::completed);
    // The sale still enters the contract among the completed ones. What tells it from a delivery
    // is the missing summary and pay.
    EXPECT_EQ(QuestManager::completedQuest.back(), Quest_POISweep::ID);
    // Longer than the 4.5 seconds after which a delivery shows its summary, so the absence means
    // something.
    walker.PassSeconds(5.0f);
    EXPECT_FALSE(Korvane_UI::UIContractSummary::IsShowing()) << "no payout";
    EXPECT_EQ(RscControl::GetCredits(), credits + 300);
}

TEST_F(Quest_POISweepTest, InformingAndContinuingBothDeliverWithTheSamePay) {
    // The second pass takes the contract again after the first was paid out, so anything left over
    // from the first delivery would show up there.
    for (const char* answer : {"Inform about the mysterious individual", "Continue"}) {
        SCOPED_TRACE(answer);
        TakeAndRead();
        ToTheOffer();
        // Compared twice: unchanged when the contract completes, then raised by exactly the
        // summary's total.
        const std::int32_t credits = RscControl::GetCredits();
        ASSERT_TRUE(walker.Pick("Disagree"));
        OnePage();
        walker.Continue();
        EXPECT_EQ(walker.Node()->icon, PortraitDB::GetTradeUnion());
        EXPECT_EQ(OnePage(), "Captain, we have received the data from your operator.");
        EXPECT_THAT(walker.Labels(),
                    ElementsAre("Inform about the mysterious individual", "Continue"));
        ASSERT_TRUE(walker.Pick(answer));
        OnePage();
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
        EXPECT_TRUE(QuestManager::questCompleted);
        EXPECT_EQ(RscControl::GetCredits(), credits) << "nothing from the buyer";
        walker.PassSeconds(4.5f);
        const auto* summary = Korvane_UI::UIContractSummary::instance.Get();
        ASSERT_NE(summary, nullptr);
        // An existing instance does not prove that the summary is on show, so both are asserted
        // before the payout is taken.
        ASSERT_TRUE(Korvane_UI::UIContractSummary::IsShowing());
        EXPECT_EQ(summary->base, 220);
        EXPECT_EQ(summary->extra, 0);
        walker.TakePayout();
        EXPECT_EQ(RscControl::GetCredits(), credits + summary->totalCreditGain);
    }
}

TEST_F(Quest_POISweepTest, ARestoreRecountsAndWithNoPointLeftStartsTheDebrief) {
    TakeAndRead();
    // No encounter ends between this and the save, so the count would still be 4 or 5 without a
    // recount at the load.
    VisitAllBut(2);
    SaveAndLoad();
    EXPECT_EQ(Quest_POISweep::poiRemain, 2) << "recounted at the restore";
    walker.PassSeconds(1.5f);
    EXPECT_FALSE(walker.IsOpen());

    VisitAllBut(0);
    SaveAndLoad();
    EXPECT_EQ(Quest_POISweep::poiRemain, 0);
    // No encounter has ended here either; the restore starts the debrief once it counts 0 points.
    ASSERT_TRUE(RunUntil([this] { return walker.IsOpen(); }, 3.0f, 0.02f)) << "the debrief";
    OnePage();
    EXPECT_THAT(walker.Labels(), ElementsAre("Agree", "Disagree"));
}

}  // namespace
}  // namespace Korvane

// The quest director: the registry, the new game, the offers and their cycles, the timer, the
// floating encounter, the active quest's completion and a damaged quest group at load.
#include "quests/framework/QuestManager.h"

#include "core/MainControl.h"
#include "core/RscControl.h"
#include "core/TimeControl.h"
#include "encounters/ENode.h"
#include "quests/contracts/Quest_Assasination.h"
#include "quests/contracts/Quest_CounterRecon.h"
#include "quests/contracts/Quest_KidnappedCEO.h"
#include "quests/contracts/Quest_POISweep.h"
#include "quests/contracts/Quest_PayBack.h"
#include "quests/contracts/Quest_PirateHunt.h"
#include "quests/contracts/Quest_ReclaimFacility.h"
#include "quests/contracts/Quest_SearchNDestroy.h"
#include "quests/contracts/Quest_WeaponRecovery.h"
#include "quests/framework/Contract.h"
#include "quests/framework/Quest.h"
#include "quests/plot/Quest_Plot_Final.h"
#include "quests/plot/Quest_Plot_FollowUp.h"
#include "quests/plot/Quest_Plot_Warheads.h"
#include "quests/plot/Quest_Plot_Warheads_Syn.h"
#include "starmap/SMControl.h"
#include "starmap/SMLocation.h"
#include "ui/campaign/UIContractBattleEndPopUp.h"
#include "ui/campaign/UIContractSummary.h"
#include "ui/campaign/UICutscene.h"

#include "platform/Random.h"
#include "platform/ui/Image.h"

#include "encounters/EncounterFixture.h"
#include "support/ArrangedDraws.h"

#include <gmock/gmock.h>

namespace Korvane {
namespace {

using engine::LogLevel;
using Korvane_UI::UIContractBattleEndPopUp;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A contract whose time-out opens a page naming the callback id it got.
class TimedQuest : public Quest {
public:
    // The page text carries the callback id, so a test that reads the page learns which id reached
    // TimeOut. SetQuestTimer(3, 7) ends in "Time is up 7".
    NodePtr TimeOut(std::int32_t callbackID) override {
        return ENode::QN("Time is up " + std::to_string(callbackID));
    }
};

// The director's state sits in static members of QuestManager, so the tests arrange a campaign by
// writing those members directly and drive time through the walker.
class QuestManagerTest : public EncounterTest {
protected:
    void SetUp() override {
        EncounterTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so a test here does not index
        // into an empty location list.
        ASSERT_TRUE(RunUntil([] { return SMControl::GetLocationCount() > 0; }, 5.0f, 0.02f));
        RunFor(1.0f, 0.02f);
    }
    // The opening quest completes with success; the banner and the payout pass.
    void FinishOpeningQuest() {
        // Success leaves one completed quest and a running offer cycle. The wait for the first
        // offer has begun by the time this returns, which is why the callers count their hours
        // from here.
        QuestManager::CompleteQuest(true);
        walker.PassSeconds(4.5f);
        walker.TakePayout();
    }
};

TEST_F(QuestManagerTest, ANewGameStartsTheOpeningQuestWithNothingOnOffer) {
    // The place in the list has to equal the quest's id, because GetQuest, availableQuest and the
    // saved counts are addressed by that number. A quest inserted in the middle would shift the
    // ones after it.
    ASSERT_EQ(QuestManager::questList.size(), 24u);
    for (std::size_t i = 0; i < 24; ++i)
        EXPECT_EQ(QuestManager::questList[i]->GetID(), static_cast<std::int32_t>(i));
    EXPECT_EQ(QuestManager::GetQuestIndex(), 0);
    EXPECT_EQ(QuestManager::GetActiveQuest()->GetName(), "First Contract");
    EXPECT_TRUE(QuestManager::GetActiveQuest()->IsPlot());
    EXPECT_THAT(QuestManager::completedQuest, IsEmpty());
    EXPECT_FALSE(QuestManager::generatingQuest);
    EXPECT_FALSE(QuestManager::enableJump);
    EXPECT_THAT(QuestManager::availableQuest, IsEmpty());
    EXPECT_EQ(QuestManager::GetQuestTimer(), -1);
    EXPECT_EQ(CountLog(LogLevel::Info, "GenerateNextQuest"), 0);
}

// For a contract, min and max are the completed counts between which it may be offered. Search And
// Destroy has 1 to 4, so it is open with four quests completed and past its cutoff with five. The
// plot steps hold 99 in both places and are chosen by the completed count instead.
TEST_F(QuestManagerTest, TheRegistryAnswersTitlesWindowsAndFactionFlags) {
    struct Row {
        int idx;
        std::string name;
        int plot, min, max;
        bool faction;
    };
    const std::vector<Row> rows = {
        {Quest_SearchNDestroy::ID, "Search And Destroy", 0, 1, 4, true},
        {Quest_WeaponRecovery::ID, "Weapon Recovery", 0, 1, 4, true},
        {Quest_POISweep::ID, "Confidential", 0, 2, 99, false},
        {Quest_PirateHunt::ID, "Pirates!", 0, 3, 99, false},
        {Quest_Plot_Warheads::ID, "Stolen Warhead", 2, 99, 99, false},
        {Quest_Plot_Warheads_Syn::ID, "Stolen Warhead", 2, 99, 99, false},
        {Quest_CounterRecon::ID, "Counter Reconnaissance", 0, 5, 99, false},
        {Quest_Assasination::ID, "A Mild Inconvenience", 0, 5, 99, false},
        {Quest_Plot_FollowUp::ID, "Covert Reconnaissance", 3, 99, 99, false},
        {Quest_Plot_Final::ID, "Show Down", 4, 99, 99, false},
    };
    for (const Row& r : rows) {
        const auto q = QuestManager::GetQuest(r.idx);
        EXPECT_EQ(q->GetName(), r.name) << r.idx;
        EXPECT_EQ(q->GetPlotID(), r.plot) << r.idx;
        EXPECT_EQ(q->GetUnlockPoint(), r.min) << r.idx;
        EXPECT_EQ(q->GetCutoffPoint(), r.max) << r.idx;
        EXPECT_EQ(q->IsFactionQuest(), r.faction) << r.idx;
        EXPECT_EQ(q->cutSceneID, -1) << r.idx;
    }
    // With 24 quests the last valid index is 23, so 24 is the first one past the end. Both ends
    // answer null instead of reading outside the list.
    EXPECT_EQ(QuestManager::GetQuest(24), nullptr);
    EXPECT_EQ(QuestManager::GetQuest(-1), nullptr);
}

TEST_F(QuestManagerTest, TheOfferLimitFollowsTheCompletedCount) {
    // The position in this list is the completed count. The limit is 1 at four, six and eight, the
    // counts at which a plot step is the next offer, and 0 from nine on, where the list holds two
    // such entries.
    const std::vector<int> limits = {2, 2, 2, 3, 1, 3, 1, 3, 1, 0, 0};
    for (std::size_t n = 0; n < limits.size(); ++n) {
        // The size of the list is what counts here, so it is filled with n copies of id 0.
        QuestManager::completedQuest.assign(n, 0);
        EXPECT_EQ(QuestManager::GetAvailableQuestLimit(), limits[n]) << n << " completed";
    }
}

TEST_F(QuestManagerTest, RejectedContractsAreLoggedWithTheirFirstReason) {
    QuestManager::completedQuest = {0};
    QuestManager::playerSide = 1;  // the Alliance: Search And Destroy is closed
    // A count above zero marks a contract as offered before, which takes it out of later draws.
    QuestManager::GetQuest(Quest_ReclaimFacility::ID)->SetCount(1);
    QuestManager::GetQuest(Quest_PayBack::ID)
        ->SetCount(1);  // offered before and not yet unlocked: count wins
    // A contract is still found, so the rejections below are logged by a draw that succeeds and
    // not just by one that comes back empty.
    ASSERT_GE(QuestManager::GetNextAvailableQuest(), 0);
    const std::vector<std::string> lines = {
        "0 First Contract - is plot", "1 Search And Destroy - is not available",
        "2 Outbreak - count>0",       "5 Confidential - not yet unlocked",
        "13 Pay Back - count>0",      "14 Stolen Warhead - is plot",
    };
    for (const std::string& line : lines) EXPECT_EQ(CountLog(LogLevel::Info, line), 1) << line;

    // The side is still 1, so with five completed Search And Destroy is both closed to this side
    // and beyond its cutoff of 4. The line names the cutoff, which shows that the window is
    // checked before the side.
    QuestManager::completedQuest.assign(5, 0);
    QuestManager::GetNextAvailableQuest();
    EXPECT_EQ(CountLog(LogLevel::Info, "1 Search And Destroy - pass cutoff point"), 1);
}

// At four completed the side picks the variant: -1, which stands for no faction joined, gets
// Quest_Plot_Warheads_Syn, while 0 and 1 share Quest_Plot_Warheads.
TEST_F(QuestManagerTest, PlotStepsComeAtFourSixAndEight) {
    struct Case {
        int completed, side, idx;
    };
    for (const Case c : {Case{4, -1, Quest_Plot_Warheads_Syn::ID},
                         Case{4, 0, Quest_Plot_Warheads::ID}, Case{4, 1, Quest_Plot_Warheads::ID},
                         Case{6, -1, Quest_Plot_FollowUp::ID}, Case{8, 1, Quest_Plot_Final::ID}}) {
        QuestManager::completedQuest.assign(static_cast<std::size_t>(c.completed), 0);
        QuestManager::playerSide = c.side;
        EXPECT_EQ(QuestManager::GetNextAvailableQuest(), c.idx) << c.completed << " " << c.side;
        // An ordinary contract has count 1 once it is drawn, but a plot step stays at 0. The
        // second and third cases rely on being able to draw the same step twice in a row.
        EXPECT_EQ(QuestManager::GetQuest(c.idx)->GetCount(), 0) << "a plot step keeps its count";
    }
}

// One completed quest opens exactly four contracts, ids 1 to 4. A draw raises the count of the
// contract it returns, so four draws use up the pool and the fifth has nothing left.
TEST_F(QuestManagerTest, AnOfferedContractNeverReturnsAndAnEmptyDrawGivesNone) {
    QuestManager::completedQuest = {0};
    std::vector<std::int32_t> drawn;
    for (int i = 0; i < 4; ++i) drawn.push_back(QuestManager::GetNextAvailableQuest());
    // The order of the draws is random, so the ids are sorted before they are compared with the
    // ascending list.
    std::sort(drawn.begin(), drawn.end());
    EXPECT_THAT(drawn, ElementsAre(Quest_SearchNDestroy::ID, Quest_ReclaimFacility::ID,
                                   Quest_KidnappedCEO::ID, Quest_WeaponRecovery::ID));
    // The value -1 means no contract. Callers have to test for it before they use the result as an
    // index.
    EXPECT_EQ(QuestManager::GetNextAvailableQuest(), -1);
    EXPECT_EQ(CountLog(LogLevel::Warning, "GetNextAvailableQuest: no contract can be offered"), 1);
}

TEST_F(QuestManagerTest, AfterTheOpeningQuestTwoOffersComeWithRunningClockHours) {
    FinishOpeningQuest();
    // The cycle is running although nothing is on offer yet, so an empty list alone does not tell
    // that the cycle has ended.
    EXPECT_TRUE(QuestManager::generatingQuest);
    EXPECT_THAT(QuestManager::availableQuest, IsEmpty());
    // Paused hours do not count.
    TimeControl::PauseGame();
    // This is the length of five clock hours, counted as 120 steps of stepDuration each. It is
    // longer than the longest first wait of 3 hours, so an offer would be there if the pause did
    // not hold the cycle.
    walker.PassSeconds(5.0f * 120.0f * TimeControl::stepDuration);
    EXPECT_THAT(QuestManager::availableQuest, IsEmpty());

    walker.PassHours(1.8f);
    EXPECT_THAT(QuestManager::availableQuest, IsEmpty()) << "not before 2 hours";
    // The hours add up to 3.3, just past the longer first wait of 3 and well short of 6, the
    // earliest time for a second offer (2 + 4).
    walker.PassHours(1.5f);
    ASSERT_EQ(QuestManager::availableQuest.size(), 1u) << "the first after 2 or 3 hours";
    // Now 11.3 hours have run. The second offer comes after 10 hours at the latest, from a first
    // wait of 3 and a second of 7.
    walker.PassHours(8.0f);
    ASSERT_EQ(QuestManager::availableQuest.size(), 2u);
    for (const std::int32_t idx : QuestManager::availableQuest) {
        // Ids 1 to 4 are the contracts whose window is open with one quest completed. The count of
        // 1 is what keeps the same contract from being drawn for the second offer.
        EXPECT_GE(idx, 1);
        EXPECT_LE(idx, 4);
        EXPECT_EQ(QuestManager::GetQuest(idx)->GetCount(), 1);
    }
    EXPECT_NE(QuestManager::availableQuest[0], QuestManager::availableQuest[1]);
    // The extra hour gives the cycle time to find that two offers meet the limit of 2 for one
    // completed quest and to end itself.
    walker.PassHours(1.0f);
    EXPECT_FALSE(QuestManager::generatingQuest) << "the cycle ends at the limit";
    EXPECT_EQ(CountLog(LogLevel::Warning, "2   2   0    break"), 1);
}

// The second offer comes 4 to 7 running hours after the first: the lowest and the highest draw
// of that wait, each looked at just before and just after its end.
class QuestManagerSecondWaitTest : public QuestManagerTest,
                                   public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(QuestManagerSecondWaitTest, TheSecondOfferComesFourToSevenHoursAfterTheFirst) {
    const std::uint32_t word = GetParam();
    // The raw random word decides the wait: word 1 gives the shortest, 4 hours, and the largest
    // 32-bit word gives the longest, 7 hours.
    const float wait = word == 1u ? 4.0f : 7.0f;
    FinishOpeningQuest();
    // Random encounters are off so that none of them comes up during the hours measured here.
    MainControl::enableRandEnc = false;
    // The test stops short of 2 hours, the earliest end of the first wait, because the arranged
    // words have to be in place before the first offer is picked.
    walker.PassHours(1.8f);
    ASSERT_THAT(QuestManager::availableQuest, IsEmpty());
    // The first offer's pick, then the wait for the second, both from the same word.
    const testing::Draw d{[word](std::uint32_t) { return word; },
                          [word](std::uint32_t w) { return w == word; }};
    // In the arranged draw the first function supplies the word and the second accepts that word
    // and no other.
    testing::ArrangeDraws({d, d, d, d});
    while (QuestManager::availableQuest.empty()) walker.PassHours(0.05f);
    // The first offer is noticed up to 0.05 hours late, because the loop above moves in steps of
    // that size. For a wait of 4 this look falls 3.85 to 3.90 hours after the offer and the next
    // one 4.15 to 4.20 hours after it, so the two enclose the end of the wait.
    walker.PassHours(wait - 0.15f);
    EXPECT_EQ(QuestManager::availableQuest.size(), 1u);
    walker.PassHours(0.3f);
    EXPECT_EQ(QuestManager::availableQuest.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(LowestAndHighest, QuestManagerSecondWaitTest,
                         ::testing::Values(1u, 0xFFFFFFFFu));

TEST_F(QuestManagerTest, AcceptingAContractStopsTheCycleAtTheNextHour) {
    FinishOpeningQuest();
    // The first wait is over after 3 hours at the latest and a second offer cannot come before 6,
    // so 3.2 hours give exactly one offer.
    walker.PassHours(3.2f);
    ASSERT_EQ(QuestManager::availableQuest.size(), 1u);
    const std::int32_t taken = QuestManager::availableQuest[0];
    // StartNewQuest takes the quest's index in the registry, not its position among the offers.
    QuestManager::StartNewQuest(taken);
    // Twelve hours are longer than the longest wait of 7, so a cycle that had survived the
    // acceptance would have put another contract on offer.
    walker.PassHours(12.0f);
    EXPECT_THAT(QuestManager::availableQuest, IsEmpty());
    EXPECT_FALSE(QuestManager::generatingQuest);
    EXPECT_EQ(QuestManager::GetQuestIndex(), taken);
}

TEST_F(QuestManagerTest, TheTimerFiresAtItsLastHourAndZeroNever) {
    // Quest 0 is the active one after a new game, so replacing entry 0 makes the timer call this
    // quest's TimeOut.
    QuestManager::questList[0] = std::make_shared<TimedQuest>();
    QuestManager::SetQuestTimer(3, 7);
    QuestManager::NewHour();
    QuestManager::NewHour();
    // Two of the three hours are gone. The third NewHour fires the timeout, and after that the
    // remaining time has no text.
    EXPECT_EQ(QuestManager::GetTimerDesp(), "\ntime remained: 1 hours");
    EXPECT_EQ(CountLog(LogLevel::Info, "Quest time out"), 0);
    QuestManager::NewHour();
    EXPECT_EQ(CountLog(LogLevel::Info, "Quest time out"), 1);
    EXPECT_EQ(QuestManager::GetTimerDesp(), "");
    // The page does not open inside NewHour itself, so some time has to pass before it can be
    // read.
    walker.PassSeconds(0.6f);
    EXPECT_THAT(walker.ReadPages(), ElementsAre("Time is up 7"));

    // A timer set to 0 counts as not running. Five hours pass and the log still holds just the one
    // line from the first timer.
    QuestManager::SetQuestTimer(0, 2);
    for (int h = 0; h < 5; ++h) QuestManager::NewHour();
    EXPECT_EQ(CountLog(LogLevel::Info, "Quest time out"), 1);
}

TEST_F(QuestManagerTest, NoFloatingEncounterLeavesTheRandomGeneratorAlone) {
    QuestManager::SetFloatingEncID(-1);
    // Equal states before and after prove that no number was drawn. An idle check that used up a
    // number would shift the draws that come after it.
    const auto before = engine::Random::GetState();
    EXPECT_FALSE(QuestManager::LaunchFloatingEnc());
    EXPECT_EQ(engine::Random::GetState(), before);
}

TEST_F(QuestManagerTest, ALoadDuringACycleDrawsItsFirstWaitAtOnceThenTheOffersComeBack) {
    QuestManager::completedQuest = {0};
    // Both load tests call Init(false) first and then put the saved values in one at a time, so
    // the order of the calls below is part of what they check.
    QuestManager::Init(false);
    // The quest group's restore order.
    const auto before = engine::Random::GetState();
    QuestManager::generatingQuest = true;
    // The wait is drawn while availableQuest is still empty, so it is the short one of 2 or 3
    // hours and not the 4 to 7 hours that follow an offer.
    QuestManager::GenerateQuest();
    EXPECT_NE(engine::Random::GetState(), before) << "the first wait is drawn at once";
    EXPECT_THAT(QuestManager::availableQuest, IsEmpty());
    QuestManager::enableJump = true;
    QuestManager::questCompleted = true;
    QuestManager::SetQuestIndex(0);
    for (const std::int32_t idx : {2, 3}) QuestManager::AddAvailableQuest(idx);
    std::vector<std::int32_t> counts(24, 0);
    // The two restored offers need a count of 1 as well, or the draw could bring them a second
    // time. That leaves ids 1 and 4 for the next offer.
    counts[2] = counts[3] = 1;
    QuestManager::SetQuestCounts(counts);
    QuestManager::SetCompletedQuest({0});
    EXPECT_THAT(QuestManager::availableQuest, ElementsAre(2, 3));

    // The wait drawn with the empty list ends in 2 or 3 hours and brings one more offer.
    walker.PassHours(3.2f);
    // The wait was already running, so it still brings its offer and the list reaches three, above
    // the limit of 2 for one completed quest. The cycle ends within the following hour.
    ASSERT_EQ(QuestManager::availableQuest.size(), 3u);
    EXPECT_THAT(QuestManager::availableQuest[2], ::testing::AnyOf(1, 4));
    walker.PassHours(1.0f);
    EXPECT_FALSE(QuestManager::generatingQuest);
}

TEST_F(QuestManagerTest, AFailureCountsEnablesTheJumpAndShowsContractFailed) {
    QuestManager::SetQuestIndex(0);
    // One marker is visible and the other hidden. Completing the quest has to clear both kinds, or
    // the next quest would start among old markers.
    SMControl::GetLocation(1)->SetQuest(0, false);
    SMControl::GetLocation(2)->SetQuest(1, true);
    const std::int32_t credits = RscControl::GetCredits();
    QuestManager::CompleteQuest(false);
    EXPECT_TRUE(QuestManager::enableJump);
    EXPECT_TRUE(QuestManager::questCompleted);
    EXPECT_THAT(QuestManager::completedQuest, ElementsAre(0));
    for (const auto& loc : SMControl::GetLocationList()) EXPECT_FALSE(loc->HasQuest());
    walker.PassSeconds(5.0f);
    EXPECT_THAT(walker.shown, ElementsAre("banner Contract Failed"));
    EXPECT_EQ(UIContractBattleEndPopUp::instance->imageList[0]->Color(),
              glm::vec4(1.0f, 0.2509804f, 0.2509804f, 1.0f));
    EXPECT_EQ(RscControl::GetCredits(), credits) << "no payout after a failure";
    // A second completion of the same quest changes nothing.
    QuestManager::CompleteQuest(true);
    EXPECT_THAT(QuestManager::completedQuest, ElementsAre(0));
    EXPECT_EQ(CountLog(LogLevel::Warning, "QuestCompleted: quest 0 is already over; ignored"), 1);
}

TEST_F(QuestManagerTest, ACutsceneShowsBeforeTheBannerAndTheOtherOfferSurvivesAnAcceptance) {
    // Two offers taken from the cycle after the opening quest.
    FinishOpeningQuest();
    // Two offers need 10 hours at most, 3 for the first wait and 7 for the second, so 12 are
    // enough.
    walker.PassHours(12.0f);
    ASSERT_EQ(QuestManager::availableQuest.size(), 2u);
    // This has to be a copy, because StartNewQuest takes the accepted contract out of
    // availableQuest and both ids are needed afterwards.
    const auto offers = QuestManager::availableQuest;
    QuestManager::StartNewQuest(offers[0]);
    EXPECT_THAT(QuestManager::availableQuest, ElementsAre(offers[1]));
    EXPECT_FALSE(QuestManager::enableJump);

    // The list still holds what the opening quest showed. It is emptied so that the entries
    // checked below belong to the second contract.
    walker.shown.clear();
    QuestManager::GetActiveQuest()->SetCutscene(1);
    QuestManager::CompleteQuest(true);
    walker.PassSeconds(3.0f);
    EXPECT_THAT(walker.shown, ElementsAre("cutscene 1")) << "the banner waits for the cutscene";
    walker.CloseCutscene();
    walker.PassSeconds(5.0f);
    // The order is the cutscene, the banner and then the summary. The size is asserted first
    // because the entries are read by position.
    ASSERT_EQ(walker.shown.size(), 3u);
    EXPECT_EQ(walker.shown[1], "banner Contract Completed");
    // The second contract pays the base its offer named, with no bonus yet.
    const auto* summary = Korvane_UI::UIContractSummary::instance.Get();
    ASSERT_NE(summary, nullptr);
    const auto* contract = dynamic_cast<const Contract*>(QuestManager::GetQuest(offers[0]).get());
    ASSERT_NE(contract, nullptr);
    EXPECT_EQ(summary->base, contract->rewardCredit);
    EXPECT_EQ(walker.shown[2], "summary " + std::to_string(summary->totalCreditGain));
}

TEST_F(QuestManagerTest, ADamagedQuestGroupLoadsWithLogLinesAndNoCrash) {
    QuestManager::Init(false);
    QuestManager::generatingQuest = false;
    QuestManager::enableJump = false;
    QuestManager::questCompleted = false;
    QuestManager::SetQuestIndex(99);
    QuestManager::SetQuestProgressCached1(5);
    QuestManager::SetQuestProgressCached2(6);
    QuestManager::AddAvailableQuest(40);
    // There are six counts more than quests. The first 24 are used, as the count of
    // Quest_Plot_Final shows further down, and the rest are dropped with one log line.
    QuestManager::SetQuestCounts(std::vector<std::int32_t>(30, 1));
    QuestManager::SetCompletedQuest({0, 2});
    QuestManager::JoinFaction(7);
    // Index 99 is refused and the active quest is 0. An unknown offer and an unknown faction
    // likewise leave the list empty and the faction at -1.
    EXPECT_EQ(QuestManager::GetQuestIndex(), 0);
    EXPECT_THAT(QuestManager::availableQuest, IsEmpty());
    EXPECT_EQ(QuestManager::GetQuest(Quest_Plot_Final::ID)->GetCount(), 1);
    EXPECT_EQ(QuestManager::GetJoinedFaction(), -1);
    EXPECT_EQ(CountLog(LogLevel::Warning, "SetQuestIndex: no quest 99"), 1);
    EXPECT_EQ(CountLog(LogLevel::Warning, "AddAvailableQuest: no quest 40"), 1);
    EXPECT_EQ(CountLog(LogLevel::Warning, "saved quest counts: 30 for 24 quests"), 1);

    // The restored sector: the active quest's list holds two encounters, a marker names 9.
    Quest::encounterList = {std::make_shared<ScriptedEncounter>(0),
                            std::make_shared<ScriptedEncounter>(1)};
    SMControl::GetLocation(0)->SetQuest(9, false);
    SMControl::GetLocation(1)->SetQuest(1, false);
    // Two encounters make 0 and 1 the valid ids. VerifyQuest takes away the marker that names 9
    // and leaves the one that names 1.
    QuestManager::VerifyQuest();
    EXPECT_FALSE(SMControl::GetLocation(0)->HasQuest());
    EXPECT_TRUE(SMControl::GetLocation(1)->HasQuest());
    EXPECT_EQ(CountLog(LogLevel::Warning, "quest marker 9 on"), 1);
    // Both calls are given the unknown id, and together they leave a single "error: 9" line. The
    // lookup answers null, so its caller has to check the result.
    QuestManager::OnQuest(9);
    EXPECT_EQ(QuestManager::GetEncFromQuest(9), nullptr);
    EXPECT_EQ(CountLog(LogLevel::Warning, "error: 9"), 1);
}

TEST_F(QuestManagerTest, TheQuestActionAtAMarkedLocationOpensItsEncounter) {
    Quest::encounterList = {std::make_shared<ScriptedEncounter>(0)};
    SMLocation* loc = SMControl::GetLocation(2);
    loc->SetQuest(0, false);
    // Opening the encounter uses up the marker, so the second action at the same place finds
    // nothing and answers false.
    ASSERT_TRUE(walker.QuestAction(*loc));
    EXPECT_EQ(EncManager::GetEncType(), 2);
    EXPECT_EQ(EncManager::GetCurrentEncID(), 0);
    EXPECT_THAT(walker.ReadPages(), ElementsAre("First step."));
    EXPECT_FALSE(loc->HasQuest());
    EXPECT_FALSE(walker.QuestAction(*loc));
}

}  // namespace
}  // namespace Korvane

// The outbreak: its answers, the briefing, the facility with "Wait" and a lost battle that only
// mark it again, the covert attempt (0.7 on success, full strength on failure), the follow-up
// offer accepted, raised, refused or declined, the relay station never where the ship stands,
// the extra pay of 100 or 150 (and 100 after a load, which forgets the raise), a declined
// follow-up that completes with no debrief page (and replays the facility after a load taken
// before it completes), and the restores of each phase.
#include "quests/contracts/Quest_ReclaimFacility.h"

#include "core/RscControl.h"
#include "presentation/UIText.h"
#include "quests/framework/QuestManager.h"
#include "ui/campaign/UIContractSummary.h"

#include "platform/Random.h"

#include "quests/contracts/ContractFixture.h"
#include "support/ArrangedDraws.h"

#include <gmock/gmock.h>

#include <set>

namespace Korvane {
namespace {

using Korvane_UI::UIText;
using testing::ArrangeDraws;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::StartsWith;
using testing::ValueNear;

// Follows a contract of two phases: win a battle at a facility, then, if the follow-up offer is
// accepted, visit a relay station. The helpers form a chain, TakeAndRead, WinTheFacility,
// ToTheRelay and VisitTheRelayAndGetPaid, and each expects the state the one before it leaves. The
// class-wide objective1 is 0 in the first phase and 1 in the second, and the marker's encounter
// number follows it. objective2 records the relay visit and raiseGranted the higher pay; neither
// survives a load, which the last tests depend on.
class Quest_ReclaimFacilityTest : public ContractTest {
protected:
    std::shared_ptr<Quest> Job() const { return QuestManager::GetQuest(Quest_ReclaimFacility::ID); }
    // The contract taken and its briefing read; the facility is marked.
    void TakeAndRead() {
        Take(Quest_ReclaimFacility::ID);
        EXPECT_THAT(OnePage(), ::testing::HasSubstr("Site-A9"));
        walker.Continue();
        ASSERT_FALSE(walker.IsOpen());
        // Exactly one marker with encounter 0 is required, so the pointer kept below can be
        // nothing but the facility.
        ASSERT_EQ(MarkerIds(), std::vector<std::int32_t>{0});
        facility = Marked()[0];
    }
    // The facility's battle won: the follow-up offer is on show, its page read.
    void WinTheFacility() {
        // Uses the stored facility, so TakeAndRead must have run, or the pointer must have been
        // set again after a load. The offer stays open for the caller to answer.
        ASSERT_TRUE(Visit(*facility));
        OnePage();
        ASSERT_TRUE(Fight("Neutralize the sentries", true));
        EXPECT_THAT(OnePage(),
                    EndsWith("They have offered you extra payment " +
                             UIText::WrapTextGain("100 credits") + " if you accept the task. "));
        ASSERT_THAT(walker.Labels(), ElementsAre("accept", "ask to increase payment", "decline"));
    }
    // The ship stands at location idx.
    static void StandAt(std::int32_t idx) {
        // The ship's position and the current location are set separately, and both are needed for
        // the ship to count as standing there. The check after them confirms that the index took
        // effect.
        SMControl::instance->playerT->SetPosition(SMControl::GetLocation(idx)->GetPos());
        SMControl::SetCurSmo(0, idx);
        ASSERT_EQ(SMControl::GetCurrentLocationIndex(), idx);
    }
    // The acceptance page read and continued: the relay station is marked.
    void ToTheRelay(const std::string& prefix) {
        // The prefix is empty after a plain acceptance and holds the raise's success text when
        // that was granted, because both ways end on the same page. The whole page is compared, so
        // a stray prefix would fail.
        EXPECT_EQ(OnePage(), prefix +
                                 "The location of the hack's source has been sent to you. Time "
                                 "to get to work.");
        walker.Continue();
        ASSERT_FALSE(walker.IsOpen());
        EXPECT_EQ(Quest_ReclaimFacility::objective1, 1);
        ASSERT_EQ(MarkerIds(), std::vector<std::int32_t>{1});
    }
    // The relay visited: the debrief after the wait, and the payout's extra.
    void VisitTheRelayAndGetPaid(std::int32_t extra) {
        ASSERT_TRUE(Visit(*Marked()[0]));
        EXPECT_THAT(OnePage(), StartsWith("The source of the hack turns out to be a small power "
                                          "relay station."));
        walker.Continue();
        // The visit is recorded when its page is continued, and this is what lets the debrief open
        // after the wait.
        EXPECT_EQ(Quest_ReclaimFacility::objective2, 1);
        ASSERT_TRUE(DebriefAfterTheWait());
        EXPECT_THAT(OnePage(), EndsWith("The contract is completed."));
        walker.Continue();
        EXPECT_TRUE(QuestManager::questCompleted);
        Paid(extra);
    }
    // The payout summary with the contract's pay and this extra, taken.
    void Paid(std::int32_t extra) {
        // The credits are read before time passes and the summary appears, so the difference at
        // the end is the payout. The base stays at 145 in all outcomes; the follow-up shows up in
        // the extra alone.
        const std::int32_t credits = RscControl::GetCredits();
        walker.PassSeconds(4.5f);
        const auto* summary = Korvane_UI::UIContractSummary::instance.Get();
        ASSERT_NE(summary, nullptr);
        ASSERT_TRUE(Korvane_UI::UIContractSummary::IsShowing());
        EXPECT_EQ(summary->base, 145);
        EXPECT_EQ(summary->extra, extra);
        walker.TakePayout();
        EXPECT_EQ(RscControl::GetCredits(), credits + summary->totalCreditGain);
    }
    // Borrowed from the starmap and not owned. After a load it has to be set again from the new
    // markers before WinTheFacility is called.
    SMLocation* facility = nullptr;
};

TEST_F(Quest_ReclaimFacilityTest, TheContractsAnswers) {
    const auto q = Job();
    EXPECT_EQ(q->GetName(), "Outbreak");
    EXPECT_EQ(q->GetFaction(), "Hammer-Tech");
    EXPECT_EQ(q->GetDesp(), "Secure a locked down research facility from rogue automatic sentries");
    EXPECT_EQ(q->GetRewardDesp(), "rewards: 145credits");
    EXPECT_FALSE(q->IsFactionQuest());
    EXPECT_EQ(q->GetLocCountH(), 4);
    EXPECT_EQ(q->GetLocCountV(), 2);
    EXPECT_EQ(q->GetPOICount(), 2);
    EXPECT_EQ(q->GetHostileCount(), 4);
    EXPECT_EQ(q->GetCivilianCount(), 10);
    EXPECT_EQ(q->GetDistressCount(), 1);
    // The phase chooses the objective text: 0 speaks of the facility and 1 of the source of the
    // hack.
    Quest_ReclaimFacility::objective1 = 0;
    EXPECT_EQ(q->GetObjectiveDesp(), "Secure the facility in the marked location on starmap");
    Quest_ReclaimFacility::objective1 = 1;
    EXPECT_EQ(q->GetObjectiveDesp(), "Track down the source that hacked the facility");
    EXPECT_EQ(q->GetProgressCache1(), 1);
    // A visit is recorded, yet the second cache still answers 0. A save made after the visit
    // therefore cannot tell that it took place.
    Quest_ReclaimFacility::objective2 = 1;
    EXPECT_EQ(q->GetProgressCache2(), 0) << "only the phase is saved";
    for (const std::int32_t side : {-1, 0, 1}) {
        QuestManager::playerSide = side;
        EXPECT_TRUE(q->IsAvailable()) << side;
    }
    // One completed run closes the contract for good, which is why the tests that complete it in a
    // loop set the count back to 0.
    Quest_ReclaimFacility::count = 1;
    EXPECT_FALSE(q->IsAvailable());
}

TEST_F(Quest_ReclaimFacilityTest, WaitAndALostBattleOnlyMarkTheFacilityAgain) {
    TakeAndRead();
    ASSERT_TRUE(Visit(*facility));
    OnePage();
    ASSERT_THAT(walker.Labels(), ElementsAre("Neutralize the sentries",
                                             "Covertly disable some of the defense", "Wait"));
    EXPECT_EQ(walker.TagOf("Covertly disable some of the defense"), "Engineering");
    ASSERT_TRUE(walker.Pick("Wait"));
    // The visit took the marker off the facility, so "Wait" has to put it back or the contract
    // could not go on.
    EXPECT_EQ(facility->questEncID, 0);

    ASSERT_TRUE(Visit(*facility));
    OnePage();
    ASSERT_TRUE(walker.Pick("Neutralize the sentries"));
    ASSERT_TRUE(MainControl::IsInBattle());
    // The values stand in the order faction, strength, odds and surrender, so one comparison
    // covers the whole battle setup.
    EXPECT_EQ(Started(), (Battle{0, 1.0f, {0.5f, 0, 1, 1}, -1.0f}));
    LeaveBattle();
    EXPECT_FALSE(walker.FeedBattleResult(1)) << "no page after a loss";
    EXPECT_EQ(facility->questEncID, 0);
    EXPECT_EQ(Quest_ReclaimFacility::objective1, 0);
    walker.PassSeconds(1.5f);
    EXPECT_FALSE(walker.IsOpen()) << "no debrief";
}

TEST_F(Quest_ReclaimFacilityTest, TheCovertAttemptOnlyChangesTheBattlesStrength) {
    struct Case {
        // The two draws lie just on either side of 0.75: 0.74 succeeds and lowers the strength to
        // 0.7, while 0.76 fails and leaves it at 1.0.
        float draw;
        const char* outcome;
        float difMul;
    };
    for (const Case c : {Case{0.74f, "[Success]", 0.7f}, Case{0.76f, "[Fail]", 1.0f}}) {
        SCOPED_TRACE(c.outcome);
        TakeAndRead();
        ASSERT_TRUE(Visit(*facility));
        OnePage();
        ArrangeDraws({ValueNear(c.draw)});
        ASSERT_TRUE(walker.Pick("Covertly disable some of the defense"));
        EXPECT_THAT(OnePage(), StartsWith(UIText::HighlightText(c.outcome) + " "));
        // The pick shows the result page first; the battle starts when that page is continued.
        EXPECT_FALSE(MainControl::IsInBattle());
        walker.Continue();
        ASSERT_TRUE(MainControl::IsInBattle());
        EXPECT_EQ(Started(), (Battle{0, c.difMul, {0.5f, 0, 1, 1}, -1.0f}));
        LeaveBattle();
        ASSERT_TRUE(walker.FeedBattleResult(0));
        OnePage();
        // The follow-up offer is closed unanswered, so the next round can take the contract with
        // no page in the way.
        walker.PutAway();
    }
}

TEST_F(Quest_ReclaimFacilityTest, DecliningCompletesWithoutADebriefAndNoExtraPay) {
    // Declining is tried from the first offer and from the shorter one that follows a refused
    // raise, and both must end in the same way.
    for (const bool askFirst : {false, true}) {
        SCOPED_TRACE(askFirst ? "after a refused raise" : "at once");
        TakeAndRead();
        WinTheFacility();
        if (askFirst) {
            // A raise needs a draw of 0.5 or more, so 0.3 is refused. The next page no longer has
            // the option to ask, so there is one try.
            ArrangeDraws({ValueNear(0.3f)});
            ASSERT_TRUE(walker.Pick("ask to increase payment"));
            EXPECT_EQ(OnePage(), UIText::HighlightText("[Fail]") +
                                     " Your request has been declined. " +
                                     UIText::WrapTextGain("100 credits") +
                                     " is the final offer.\n\nAccept the task?");
            ASSERT_THAT(walker.Labels(), ElementsAre("accept", "decline"));
        }
        ASSERT_TRUE(walker.Pick("decline"));
        EXPECT_THAT(OnePage(), EndsWith("The contract is completed."));
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
        EXPECT_TRUE(Marked().empty());
        // The two steps lie around the one-second wait: after 0.9 seconds the contract is still
        // open, and after 1.2 in total it is complete.
        walker.PassSeconds(0.9f);
        EXPECT_FALSE(QuestManager::questCompleted) << "the one-second wait first";
        walker.PassSeconds(0.3f);
        EXPECT_TRUE(QuestManager::questCompleted);
        EXPECT_FALSE(walker.IsOpen()) << "no debrief page";
        EXPECT_EQ(QuestManager::completedQuest.back(), Quest_ReclaimFacility::ID);
        Paid(0);
        // The completed round would otherwise leave the contract unavailable for the next one.
        Quest_ReclaimFacility::count = 0;
    }
}

TEST_F(Quest_ReclaimFacilityTest, TheFollowUpPaysAHundredOrAHundredAndFiftyWithTheRaise) {
    // The draw matters when ask is true; the first row's 0.0 is never used. A draw of 0.6 grants
    // the raise and gives 150, while 0.3 is refused and leaves 100.
    struct Case {
        const char* what;
        bool ask;
        float draw;  // the raise is granted on a draw of 0.5 or more
        std::int32_t extra;
    };
    for (const Case c : {Case{"accepted", false, 0.0f, 100}, Case{"raised", true, 0.6f, 150},
                         Case{"refused, then accepted", true, 0.3f, 100}}) {
        SCOPED_TRACE(c.what);
        TakeAndRead();
        WinTheFacility();
        std::string prefix;
        if (c.ask) {
            ArrangeDraws({ValueNear(c.draw)});
            ASSERT_TRUE(walker.Pick("ask to increase payment"));
            // A granted raise counts as acceptance and leads straight to the page with the relay's
            // location, so there is no "accept" to pick and the page opens with the prefix. After
            // a refusal the offer is shown again and has to be accepted, and the prefix stays
            // empty.
            if (c.extra == 150) {
                prefix = UIText::HighlightText("[Success]") +
                         " They agree to raise the bonus payment to " +
                         UIText::WrapTextGain("150 credits") + ". ";
            } else {
                OnePage();
                ASSERT_TRUE(walker.Pick("accept"));
            }
        } else {
            ASSERT_TRUE(walker.Pick("accept"));
        }
        ToTheRelay(prefix);
        // The relay is marked but not visited, so the extra pay is still 0 even when the raise has
        // been granted.
        EXPECT_EQ(Job()->GetRewardCreditsEX(), 0) << "nothing before the relay visit";
        VisitTheRelayAndGetPaid(c.extra);
        Quest_ReclaimFacility::count = 0;
    }
}

TEST_F(Quest_ReclaimFacilityTest, TheRelayIsNeverWhereTheShipStands) {
    TakeAndRead();
    const std::int32_t n = SMControl::GetLocationCount();
    // With a single location there would be no place left for the relay once the ship's own is
    // ruled out.
    ASSERT_GE(n, 2);
    std::set<std::int32_t> drawn;
    for (std::int32_t seed = 1; seed <= 60; ++seed) {
        // Moves the ship through all the locations in turn: with 8 of them, seed 9 puts it at
        // index 1.
        const std::int32_t here = seed % n;
        StandAt(here);
        // The marker from the round before is removed, so the one found below was set by this
        // call.
        for (const auto& loc : SMControl::GetLocationList()) loc->ClearQuest();
        // Seeded last, directly before the phase starts, so the draw depends on the seed and not
        // on the steps above. Phase2 is called directly to skip the battle and the offer in all 60
        // rounds.
        engine::Random::InitState(static_cast<std::uint32_t>(seed));
        Quest_ReclaimFacility::Phase2();
        const auto relays = Marked();
        ASSERT_EQ(relays.size(), 1u) << seed;
        EXPECT_EQ(relays[0]->questEncID, 1);
        EXPECT_NE(relays[0]->ID, here) << seed;
        drawn.insert(relays[0]->ID);
    }
    // The set keeps each location once, so reaching n means that every location was drawn at some
    // point. A choice that left one out for good would fail here.
    EXPECT_EQ(static_cast<std::int32_t>(drawn.size()), n) << "any location may be drawn";
}

TEST_F(Quest_ReclaimFacilityTest, ALoadForgetsTheRaiseAndTheFollowUpPaysAHundred) {
    TakeAndRead();
    WinTheFacility();
    // A draw of 0.9 is above the 0.5 needed, so the raise is granted and would pay 150 without the
    // load.
    ArrangeDraws({ValueNear(0.9f)});
    ASSERT_TRUE(walker.Pick("ask to increase payment"));
    OnePage();
    walker.Continue();
    ASSERT_TRUE(Quest_ReclaimFacility::raiseGranted);
    // Kept for the comparison after the load, since the relay's place is drawn and a second draw
    // could move it.
    const std::vector<std::int32_t> markers = MarkerIds();
    SaveAndLoad();
    EXPECT_EQ(Quest_ReclaimFacility::objective1, 1);
    EXPECT_FALSE(Quest_ReclaimFacility::raiseGranted);
    EXPECT_EQ(MarkerIds(), markers) << "the relay marker present: nothing changes";
    VisitTheRelayAndGetPaid(100);
}

TEST_F(Quest_ReclaimFacilityTest, ARestoreInEachPhasePutsBackItsOwnMarkerOnly) {
    TakeAndRead();
    // With all markers gone, the restore has to set one itself; with the facility still marked it
    // would have nothing to do.
    for (const auto& loc : SMControl::GetLocationList()) loc->ClearQuest();
    SaveAndLoad();
    EXPECT_THAT(MarkerIds(), ElementsAre(0)) << "phase 1: the facility again";
    // The load calls for a fresh pointer, because WinTheFacility goes to whatever location is
    // stored here.
    facility = Marked().at(0);

    WinTheFacility();
    ASSERT_TRUE(walker.Pick("accept"));
    ToTheRelay("");
    // Saved after the relay visit, before the debrief: the visit is not saved, so the relay
    // is marked again and the contract completes at the next visit.
    ASSERT_TRUE(Visit(*Marked()[0]));
    OnePage();
    // The relay's page is read but not continued, and its marker is already used up. The save then
    // holds phase 2 with no marker on the map.
    walker.PutAway();
    SaveAndLoad();
    EXPECT_EQ(Quest_ReclaimFacility::objective1, 1);
    EXPECT_THAT(MarkerIds(), ElementsAre(1)) << "phase 2: a new relay only";
    EXPECT_EQ(Quest_ReclaimFacility::objective2, 0);
    // More time passes than the one-second wait, so a debrief left over from before the load would
    // show itself.
    walker.PassSeconds(1.5f);
    EXPECT_FALSE(walker.IsOpen()) << "no debrief before the visit";
    VisitTheRelayAndGetPaid(100);
}

TEST_F(Quest_ReclaimFacilityTest, ASaveAfterADeclineReplaysTheFacility) {
    TakeAndRead();
    WinTheFacility();
    ASSERT_TRUE(walker.Pick("decline"));
    OnePage();
    walker.Continue();
    // Saved in the second before the contract completes: only the phase is saved, and phase 1
    // with no marker left marks the facility again.
    SaveAndLoad();
    // Declining never moves the phase on, so the save looks just like one made before the battle
    // was won.
    EXPECT_EQ(Quest_ReclaimFacility::objective1, 0);
    EXPECT_THAT(MarkerIds(), ElementsAre(0));
    // The completion was waiting in the running game and not in the save, so letting its second
    // pass after the load must not complete the contract.
    walker.PassSeconds(1.5f);
    EXPECT_FALSE(QuestManager::questCompleted);
    ASSERT_TRUE(Visit(*Marked()[0]));
    OnePage();
    EXPECT_THAT(walker.Labels(), ElementsAre("Neutralize the sentries",
                                             "Covertly disable some of the defense", "Wait"));
}

}  // namespace
}  // namespace Korvane

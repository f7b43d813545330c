// The Federation escort: the ambush odds by ambushes and stops left, every destination 2 or
// more from the ship, the first stop always calm, the stop counter as the scripts run it (the
// last-destination line after the first stop, the carry-on pages, completion through a lost
// ambush and the farewell a second later), the pay, and a sector with no location far enough.
#include "retired/quests/Quest_EscortFederation.h"

#include "encounters/PortraitDB.h"

#include "retired/quests/RetiredQuestFixture.h"
#include "support/ArrangedDraws.h"

#include "platform/Object.h"
#include "platform/Random.h"

#include <gmock/gmock.h>
#include <glm/geometric.hpp>

#include <string>

namespace Korvane {
namespace {

using testing::AnyDraw;
using testing::ArrangeDraws;
using ::testing::ElementsAre;
using testing::ValueIn;
using Escort = Quest_EscortFederation;

// The opening line of the page shown after a calm meeting. It ends in a blank line so that kLast
// can follow on the same page, which happens when the counter reads 3; at 2 this line stands
// alone.
const char* const kNext = "As you leave, the delegate shows you your next destination.\n\n";
const char* const kLast = "This will be your last destination for this contract.";

// Follows the escort from stop to stop through the marks on the star map. A mark's id tells what
// waits there: 0 a calm meeting, 1 the first ambush, 2 the second. The quest keeps its progress in
// static fields, chiefly stopRemain and battle, which the tests both read and overwrite. A stop
// lowers stopRemain, its continuation either marks the next stop or runs the completion check, and
// the check lowers the counter once more.
class EscortFederationTest : public RetiredQuestTest {
protected:
    // Ends with the dialogue closed and the first stop marked, the state that CalmMeeting and
    // Ambush start from.
    std::shared_ptr<Escort> TakeAndRead() {
        auto escort = TakeRetired<Escort>();
        EXPECT_EQ(walker.Node()->icon, nullptr);
        EXPECT_EQ(OnePage(),
                  "A federation convoy has already been waiting for you when you arrive. The "
                  "agent beam himself on board.");
        walker.Continue();
        EXPECT_EQ(walker.Node()->icon, PortraitDB::GetHQ());
        EXPECT_EQ(walker.Node()->iconPos, 1);
        EXPECT_THAT(walker.ReadPages(),
                    ElementsAre("Thanks for taking on the contract commander.\n\nI'm going to "
                                "some meeting with potential alliance defector and I'll need you "
                                "to stand by if something goes wrong.",
                                "For security reason, I can only reveal our immediate "
                                "destination.\n\nI hope you understand.",
                                "I should also warn you that lots of pirates roam this area so I "
                                "wouldn't let my guard down if I were you."));
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
        return escort;
    }
    // Measured from where the ship is at the time of the call, so a stop's distance has to be
    // checked before the ship sets off for it.
    static float FromShip(const SMLocation& loc) {
        return glm::distance(loc.GetPos(), SMControl::GetPlayerT()->Position());
    }
    // The one marked stop, checked for its distance, and its id.
    static SMLocation* TheStop(std::int32_t id) {
        const auto marked = Marked();
        // Non-fatal on purpose of the return type: gtest's ASSERT macros need a function returning
        // void. The early return with null below does their work, and the callers test for it.
        EXPECT_EQ(marked.size(), 1u);
        if (marked.size() != 1) return nullptr;
        EXPECT_EQ(marked[0]->questEncID, id);
        // A distance of exactly 2 is accepted, in line with the rule of 2 or more.
        EXPECT_GE(FromShip(*marked[0]), 2.0f);
        return marked[0];
    }
    // A calm meeting at the marked stop, to its continuation's page (or none).
    std::vector<std::string> CalmMeeting(const std::vector<testing::Draw>& nextDraws) {
        // Expects the mark to be a calm one. An empty result is what a meeting without a
        // continuation page gives.
        SMLocation* stop = TheStop(0);
        if (!stop || !Visit(*stop)) return {};
        EXPECT_THAT(walker.ReadPages(),
                    ElementsAre("You arrived at the designated destination. Things are looking "
                                "calm. \n\n",
                                "The delegate signals his contact and before long, some "
                                "individuals appear. It didn't take long for them to finish their "
                                "meeting."));
        // Arranged after the arrival and before the dismissal, so the draws serve the choice of
        // the next stop: the first picks the destination, the second is compared with the ambush
        // odds.
        ArrangeDraws(nextDraws);
        walker.Continue();
        std::vector<std::string> pages =
            walker.IsOpen() ? walker.ReadPages() : std::vector<std::string>{};
        if (walker.IsOpen()) walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
        return pages;
    }
    // An ambush at the marked stop, its battle started, left and reported back.
    void Ambush(std::int32_t id, bool won) {
        // The id is 1 or 2, for the first or second ambush. On return the page for the battle's
        // result is open and unread, so the caller can check it, and stopRemain is already lowered
        // by one.
        SMLocation* stop = TheStop(id);
        ASSERT_NE(stop, nullptr);
        ASSERT_TRUE(Visit(*stop));
        walker.ReadPages();
        EXPECT_TRUE(walker.Labels().empty());
        walker.Continue();
        ASSERT_TRUE(MainControl::IsInBattle()) << "dismissing the first page starts the battle";
        // The battle is left before its result is fed, which keeps the order of a real fight; 0
        // reports a victory and 1 a defeat.
        LeaveBattle();
        ASSERT_TRUE(walker.FeedBattleResult(won ? 0 : 1));
    }
};

TEST_F(EscortFederationTest, TheContractsAnswersAndThePay) {
    auto escort = Build<Escort>();
    EXPECT_EQ(escort->GetID(), kSlot);
    EXPECT_EQ(escort->GetName(), "Escort Federation Agent");
    EXPECT_EQ(escort->GetFaction(), "Federation");
    EXPECT_EQ(escort->GetIcon(), PortraitDB::GetHQ());
    EXPECT_EQ(escort->GetDesp(),
              "A federation delegate is looking for an armed escort for his covert visit to "
              "alliance space. We are required to ferry him around while he conducts his "
              "business. ");
    EXPECT_EQ(escort->GetObjectiveDesp(),
              "Travel to each of the marked location in starmap.\n\n - 0 remaining")
        << "the base's count, which nothing here sets";
    EXPECT_EQ(escort->GetHostileCount(), 4);
    EXPECT_EQ(escort->GetCivilianCount(), 0);
    // The number of points of interest varies between calls, hence the repeated asking; the
    // distress count has to be 2 in each round.
    for (int i = 0; i < 20; ++i) {
        EXPECT_THAT(escort->GetPOICount(), ::testing::AnyOf(3, 4, 5));
        EXPECT_EQ(escort->GetDistressCount(), 2);
    }
    struct Pay {
        std::vector<std::int32_t> completed;
        std::int32_t credits;
    };
    // The base rule again, here on top of 320: 30 for each completed quest after the first, so
    // three give 320 + 2 * 30 = 380. The reward text keeps to 320.
    for (const Pay& p : {Pay{{}, 320}, Pay{{0}, 320}, Pay{{0, 1, 2}, 380}}) {
        QuestManager::completedQuest = p.completed;
        EXPECT_EQ(escort->GetRewardDesp(), "rewards: 320credits");
        EXPECT_EQ(escort->GetRewardCredits(), p.credits) << p.completed.size();
    }
    EXPECT_EQ(escort->GetRewardCreditsEX(), 0);
    EXPECT_TRUE(escort->IsAvailable());
    // The first progress value is the number of stops left and is read back through the static
    // getter.
    escort->SetProgressCache1(2);
    escort->SetProgressCache2(1);
    EXPECT_EQ(Escort::GetstopRemain(), 2);
    EXPECT_EQ(escort->GetProgressCache2(), 1);
}

TEST_F(EscortFederationTest, TheAmbushOddsByAmbushesAndStopsLeft) {
    struct Case {
        std::int32_t battle;
        std::int32_t stops;
        float odds;
    };
    // With no ambush yet, four stops give 0, two or fewer give 1 so that an ambush is forced, and
    // other counts give 0.35. After one ambush the odds are 0.35 above two stops, 0.5 at two, 1 at
    // one and 0 from zero down. Any other number of ambushes gives 0. The negative counts are
    // there to pin the edges of these ranges.
    for (const Case& c :
         {Case{0, 4, 0.0f}, Case{0, 3, 0.35f}, Case{0, 5, 0.35f}, Case{0, 9, 0.35f},
          Case{0, 2, 1.0f}, Case{0, 0, 1.0f}, Case{0, -1, 1.0f}, Case{1, 3, 0.35f},
          Case{1, 4, 0.35f}, Case{1, 2, 0.5f}, Case{1, 1, 1.0f}, Case{1, 0, 0.0f},
          Case{1, -2, 0.0f}, Case{2, 1, 0.0f}, Case{2, 4, 0.0f}, Case{-1, 2, 0.0f}}) {
        Escort::battle = c.battle;
        Escort::stopRemain = c.stops;
        EXPECT_FLOAT_EQ(Escort::GetBattleOdds(), c.odds) << c.battle << " " << c.stops;
    }
}

TEST_F(EscortFederationTest, TheLaunchMarksACalmMeetingAndEveryDestinationIsFarEnough) {
    auto escort = TakeAndRead();
    // The count is 1 from the launch on, not from the completion; the walk to the end in the next
    // test finds it unchanged.
    EXPECT_EQ(escort->GetCount(), 1);
    EXPECT_FALSE(escort->IsAvailable());
    EXPECT_EQ(Escort::stopRemain, 4);
    EXPECT_EQ(Escort::battle, 0);
    // The static instance is a weak pointer: it has to be locked to be compared and does not keep
    // the quest alive.
    EXPECT_EQ(Escort::instance.lock(), escort);
    EXPECT_EQ(Quest::encounterList.size(), 3u);
    TheStop(0);
    // Reseeding makes each round pick from a different sequence, so the distance rule is tried on
    // many picks and not on one lucky one.
    for (std::uint32_t seed = 1; seed <= 80; ++seed) {
        engine::Random::InitState(seed);
        const std::int32_t next = Escort::GetNextDestination();
        // A negative result means that no destination was found, and it must not reach the lookup
        // on the next line.
        ASSERT_GE(next, 0) << seed;
        EXPECT_GE(FromShip(*SMControl::GetLocation(next)), 2.0f) << seed;
    }
    // With no ambush yet and four stops, the next stop is calm whatever the draw.
    for (const auto& loc : SMControl::GetLocationList()) loc->ClearQuest();
    Escort::stopRemain = 4;
    // A draw below the odds is an ambush, so one this close to 0 would hit even small odds. A calm
    // stop therefore shows that the odds are 0.
    ArrangeDraws({AnyDraw(), ValueIn(0.0f, 0.0001f)});
    Escort::SetNextQuest();
    TheStop(0);
}

TEST_F(EscortFederationTest, CompletedThroughALostSecondAmbush) {
    auto escort = TakeAndRead();
    // The first stop: the last-destination line shows, as the counter reads 3 after it.
    EXPECT_THAT(CalmMeeting({AnyDraw(), ValueIn(0.0f, 0.3f)}),
                ElementsAre(std::string(kNext) + kLast));
    // Down from 4 by the one meeting. At 3 with no ambush the odds are 0.35, and the draw below
    // 0.3 made the next stop an ambush, which Ambush confirms by looking for id 1.
    EXPECT_EQ(Escort::stopRemain, 3);
    // The first ambush, won: the carry-on page and the next stop.
    Ambush(1, true);
    EXPECT_EQ(Escort::stopRemain, 2);
    EXPECT_EQ(Escort::battle, 1);
    EXPECT_EQ(walker.Node()->icon, nullptr);
    EXPECT_EQ(OnePage(),
              "Despite running into an ambush, the delegate insists that he still needs to carry "
              "on with his plan at the next destination.");
    // One ambush behind and two stops left give odds of 0.5, so a draw below 0.45 marks the second
    // ambush with id 2.
    ArrangeDraws({AnyDraw(), ValueIn(0.0f, 0.45f)});
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
    // The second ambush, lost: the carry-on page runs the check, which finds no stop left.
    SMLocation* stop = TheStop(2);
    // Walked by hand instead of through Ambush because the texts of the ambush pages are compared
    // here.
    ASSERT_NE(stop, nullptr);
    ASSERT_TRUE(Visit(*stop));
    EXPECT_THAT(walker.ReadPages(),
                ElementsAre("As you approach your destination, sensor picked up multiple hostile "
                            "signals, closing in on you fast.",
                            "Looks like the meeting point is compromised. You will have to fight "
                            "your way out."));
    walker.Continue();
    ASSERT_TRUE(MainControl::IsInBattle());
    LeaveBattle();
    ASSERT_TRUE(walker.FeedBattleResult(1));
    // The counter falls in two steps: to 1 when the result comes in, then to 0 when the page is
    // dismissed and the check runs. Completion hangs on the second one.
    EXPECT_EQ(Escort::stopRemain, 1);
    EXPECT_EQ(Escort::battle, 2);
    EXPECT_EQ(OnePage(),
              "By some miracle, you manage to break out of the ambush and got away. Despite this, "
              "the delegate insists that he still needs to carry on with his plan at the next "
              "destination.");
    walker.Continue();
    EXPECT_EQ(Escort::stopRemain, 0);
    EXPECT_TRUE(Marked().empty());
    // The farewell does not open on the dismissal itself, so time has to pass before it can be
    // read.
    ASSERT_TRUE(DebriefAfterTheWait());
    EXPECT_EQ(walker.Node()->icon, PortraitDB::GetHQ());
    EXPECT_EQ(walker.Node()->iconPos, 1);
    EXPECT_THAT(walker.ReadPages(),
                ElementsAre("This has been a relatively successful mission for me, thanks to "
                            "you of course.",
                            "I can find my own way from here on. Your payment will be sent to "
                            "you shortly.\n\nIt's has been a pleasure. Fair well."));
    walker.Continue();
    EXPECT_TRUE(QuestManager::questCompleted);
    EXPECT_TRUE(Escort::completed);
    // Over: a later check does nothing.
    EXPECT_FALSE(Escort::IsActive());
    // The check normally takes a stop off the counter. Once the quest is inactive it returns
    // without doing so, and the counter stays at 0 instead of going to -1.
    Escort::CheckCompletion();
    EXPECT_EQ(Escort::stopRemain, 0);
    EXPECT_EQ(escort->GetCount(), 1);
}

TEST_F(EscortFederationTest, ALostFirstAmbushChecksWithoutANextStopAndASecondCalmHasNoLastLine) {
    TakeAndRead();
    // Calm, then calm again: the second stop's page has no last-destination line, and with no
    // ambush and two stops left the next is an ambush whatever the draw.
    EXPECT_THAT(CalmMeeting({AnyDraw(), ValueIn(0.5f, 1.0f)}),
                ElementsAre(std::string(kNext) + kLast));
    // The counter is 2 by now and no ambush has happened, so the odds are 1 and even a draw above
    // 0.9 gives one. The page shows the opening line alone.
    EXPECT_THAT(CalmMeeting({AnyDraw(), ValueIn(0.9f, 0.99f)}), ElementsAre(kNext));
    EXPECT_EQ(Escort::stopRemain, 2);
    Ambush(1, false);
    EXPECT_EQ(Escort::stopRemain, 1);
    // The page for a lost first ambush; its dismissal runs the completion check, while the page
    // for a won one marks a next stop.
    EXPECT_EQ(OnePage(),
              "That was close. However, the delegate insists that he still needs to carry on with "
              "his plan at the next destination.");
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_EQ(Escort::stopRemain, 0) << "the check counts a stop";
    EXPECT_TRUE(Marked().empty()) << "the lost carry-on marks no next stop";
    ASSERT_TRUE(DebriefAfterTheWait());
}

TEST_F(EscortFederationTest, TheLastStopPagesShowWhileMoreThanThreeStopsRemain) {
    TakeAndRead();
    // A first ambush reached with the counter still high (as after a load with more stops).
    for (const auto& loc : SMControl::GetLocationList()) loc->ClearQuest();
    // Set above the launch value of 4, since normal play from the launch does not reach an ambush
    // with this many stops left.
    Escort::stopRemain = 6;
    // Marks the ambush directly, which leaves the odds out of it. The earlier marks were cleared
    // first because TheStop accepts exactly one.
    RetiredQuest::MarkLocation(Escort::GetNextDestination(), 1);
    Ambush(1, true);
    EXPECT_EQ(Escort::stopRemain, 5);
    EXPECT_EQ(walker.Node()->icon, PortraitDB::GetHQ());
    EXPECT_EQ(OnePage(), "Good thing that was the last meeting. We are done.");
    // Five stops left after one ambush give odds of 0.35, which a draw from 0.9 up misses, so the
    // next stop is a calm one.
    ArrangeDraws({AnyDraw(), ValueIn(0.9f, 1.0f)});
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
    TheStop(0);

    for (const auto& loc : SMControl::GetLocationList()) loc->ClearQuest();
    Escort::stopRemain = 6;
    RetiredQuest::MarkLocation(Escort::GetNextDestination(), 2);
    Ambush(2, false);
    EXPECT_EQ(OnePage(), "That was close. The mission is done.");
    ArrangeDraws({AnyDraw(), ValueIn(0.9f, 1.0f)});
    walker.Continue();
    EXPECT_EQ(Escort::stopRemain, 5) << "it marks the next stop instead of checking";
    TheStop(0);

    // A calm meeting with more than three stops left runs the check and marks nothing.
    for (const auto& loc : SMControl::GetLocationList()) loc->ClearQuest();
    Escort::stopRemain = 6;
    RetiredQuest::MarkLocation(Escort::GetNextDestination(), 0);
    // No draws are arranged, as no next stop is chosen on this path, and the empty result means
    // the meeting closed without a further page.
    EXPECT_TRUE(CalmMeeting({}).empty());
    // Two steps in one visit: the meeting takes 6 to 5 and the check takes 5 to 4. With stops
    // still left the check does not complete the quest.
    EXPECT_EQ(Escort::stopRemain, 4);
    EXPECT_TRUE(Marked().empty());
}

TEST_F(EscortFederationTest, NoLocationFarEnoughMarksNothingAndWarns) {
    TakeAndRead();
    // A reference to the sector's own list, so the resize below really removes locations.
    auto& list = SMControl::instance->locationList;
    for (const auto& loc : list) loc->ClearQuest();
    list.resize(1);
    // Puts the ship on the one location left, at distance 0, so nothing satisfies the minimum of
    // 2.
    SMControl::SetPlayerPos(list[0]->GetPos());
    EXPECT_EQ(Escort::GetNextDestination(), -1);
    // Counted before SetNextQuest, which looks for a destination again and could add to the number
    // of warnings.
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "no location 2 or more from the ship"), 1);
    // Has to cope with the -1: it leaves the map unmarked and does not use the value as an index.
    Escort::SetNextQuest();
    EXPECT_TRUE(Marked().empty());
}

}  // namespace
}  // namespace Korvane

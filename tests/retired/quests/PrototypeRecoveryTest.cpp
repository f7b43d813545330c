// The prototype recovery: the three stages and their markers (0 at the first camp, 1 at the
// hideout, 2 back at the first camp), "Wait" and a lost battle marking the stage again, the
// hideout never where the ship stands over many seeds, the pay with and without the datapad,
// and the draws on sectors too small for the camp or the hideout.
#include "retired/quests/Quest_Plot_TracingFedAttacker.h"
#include "retired/quests/Quest_Plot_TracingFedAttacker_HandIn.h"
#include "retired/quests/Quest_Plot_TracingFedAttacker_Phase1.h"
#include "retired/quests/Quest_Plot_TracingFedAttacker_Phase2.h"

#include "encounters/PortraitDB.h"

#include "platform/Random.h"

#include "retired/quests/RetiredQuestFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace Korvane {
namespace {

using ::testing::ElementsAre;

using Prototype = Quest_Plot_TracingFedAttacker;

// Opening page of stage 0, compared word for word, so a match also proves which stage the marker
// opened.
const char* const kCamp =
    "Following the tracker, you have found a small encampment of an Alliance task force. It fits "
    "the description of the attacker given to you by the federation. This has to be them.";
// Opening page of stage 1. The space before the line break belongs to the compared text.
const char* const kHideout =
    "After some searching, you found the hideout mentioned in the messages you uncovered back in "
    "the other camp. \n\nThis is it. The prototype device has to be in there some where.";
// Shown after a lost battle at either camp.
const char* const kRetreat =
    "You quickly retreat from the battle.\n\nPerhaps you can try again later";

// Fixture that walks the contract stage by stage. TakeAndBrief leaves the first camp marked,
// WinStage plays whichever stage holds a given marker id, ToTheHandIn chains both camps, and
// PlayTheHandIn finishes the contract. Each helper expects the dialogue to be closed when it
// starts, and the stages must be won in the order 0, 1, 2 because each win sets the next marker.
class PrototypeRecoveryTest : public RetiredQuestTest {
protected:
    // Stands the ship at the place and opens what is there. The index is set as well as the object
    // because SetupPhase2 reads it to keep the hideout away from the ship.
    bool Arrive(SMLocation& place) {
        SMControl::instance->currentSMObject = &place;
        SMControl::instance->currentLocationIndex = IndexOf(place);
        return walker.QuestAction(place);
    }
    // Compares addresses, so it finds this very location and not one that merely looks alike. The
    // result is -1 for a place outside the sector's list, so Arrive should be given one from that
    // list.
    static std::int32_t IndexOf(const SMLocation& place) {
        const auto& list = SMControl::GetLocationList();
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].Get() == &place) return static_cast<std::int32_t>(i);
        return -1;
    }

    // Reads the first briefing, accepts, and returns with the walker closed and the first camp
    // marked.
    std::shared_ptr<Prototype> TakeAndBrief() {
        auto step = TakeRetired<Prototype>();
        EXPECT_EQ(walker.Node()->icon, PortraitDB::GetFederation());
        EXPECT_EQ(walker.Node()->iconPos, 1);
        EXPECT_THAT(walker.ReadPages(),
                    ElementsAre("Captain, I'll keep things short.\n\nAlliance task force has raid "
                                "our station, killing and pillaging. Worse, they have stolen a "
                                "valuable prototype from our research facility.",
                                "Thanks to a tracking device on the stolen device, we know where "
                                "it's.I need your squad to retrieve the prototype before it's "
                                "lost."));
        // The question is never offered: nothing sets its flag.
        EXPECT_THAT(walker.Labels(), ElementsAre("Consider it done"));
        walker.Pick("Consider it done");
        EXPECT_FALSE(walker.IsOpen());
        return step;
    }

    // The stage at its marker fought and won; its won pages read and dismissed.
    void WinStage(std::int32_t id, const std::string& first, std::size_t wonPages) {
        // Locations are drawn at random, so the stage is looked up by its marker id and never by a
        // fixed index.
        SMLocation* place = PlaceWith(id);
        ASSERT_NE(place, nullptr) << "no marker " << id;
        ASSERT_TRUE(Arrive(*place));
        EXPECT_EQ(OnePage(), first);
        ASSERT_THAT(walker.Labels(), ElementsAre("Attack", "Wait"));
        // The second argument decides the battle: true wins it, false loses it.
        ASSERT_TRUE(FightTo("Attack", true));
        // Only the number of pages is checked, 3 for the camp and 4 for the hideout; their wording
        // is not.
        EXPECT_EQ(walker.ReadPages().size(), wonPages);
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
    }

    // Both camps won: the hand-in is marked at the first camp's location.
    std::shared_ptr<Prototype> ToTheHandIn() {
        auto step = TakeAndBrief();
        WinStage(0, kCamp, 3);
        WinStage(1, kHideout, 4);
        // A failed ASSERT inside WinStage does not stop this function, so this check also shows
        // whether both stages really went through.
        EXPECT_THAT(MarkerIds(), ElementsAre(2));
        EXPECT_EQ(PlaceWith(2), SMControl::GetLocation(Prototype::startingLocID));
        return step;
    }

    // At the hand-in, the choice and the pages it leads to, the debrief a second later, the pay.
    void PlayTheHandIn(const std::string& choice, const std::vector<std::string>& pages,
                       std::int32_t extra) {
        auto step = ToTheHandIn();
        SMLocation* handIn = PlaceWith(2);
        ASSERT_NE(handIn, nullptr);
        ASSERT_TRUE(Arrive(*handIn));
        EXPECT_EQ(walker.Node()->icon, PortraitDB::GetFederation());
        EXPECT_EQ(walker.Node()->iconPos, 1);
        EXPECT_EQ(OnePage(), "Good to see you back. With the package no less. Well done!");
        ASSERT_THAT(walker.Labels(), ElementsAre("Hand in the datapad", "Complete contract"));
        walker.Pick(choice);
        // An empty list means the choice ends the conversation at once, with no further page to
        // read.
        if (!pages.empty()) {
            EXPECT_EQ(walker.Node()->icon, PortraitDB::GetFederation());
            EXPECT_EQ(walker.ReadPages(), pages);
            walker.Continue();
        }
        EXPECT_FALSE(walker.IsOpen());
        ASSERT_TRUE(DebriefAfterTheWait());
        EXPECT_EQ(OnePage(), "Contract completed");
        // The base pay stays at 350 on both paths. The datapad's part is reported separately, 80
        // when it is handed in and 0 otherwise, and handInDataPad follows it as 1 or 0.
        EXPECT_EQ(step->GetRewardCredits(), 350);
        EXPECT_EQ(step->GetRewardCreditsEX(), extra);
        EXPECT_EQ(Prototype::handInDataPad, extra > 0 ? 1 : 0);
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
        EXPECT_TRUE(QuestManager::questCompleted);
        EXPECT_TRUE(Prototype::completed);
        // The newest entry is checked, so quests completed earlier do not matter.
        EXPECT_EQ(QuestManager::completedQuest.back(), kSlot);
    }
};

// Works on a quest that is built but never launched, so these answers need no sector markers and
// no dialogue.
TEST_F(PrototypeRecoveryTest, TheStepsAnswers) {
    auto step = Build<Prototype>();
    EXPECT_EQ(step->GetID(), kSlot);
    EXPECT_EQ(step->GetName(), "Prototype recovery");
    EXPECT_EQ(step->GetFaction(), "Federation");
    EXPECT_EQ(step->GetIcon(), PortraitDB::GetHQ());
    EXPECT_EQ(step->GetRewardDesp(), "rewards: 350credits");
    EXPECT_EQ(step->GetDesp(),
              "A small group of Alliance force has manage to attack a Federation research "
              "facility and make of with some top secret prototype.As the only capable group in "
              "close vicinity, your squad has been asked to track down the attacker and retrieve "
              "the prototype.");
    EXPECT_EQ(step->GetObjectiveDesp(), "Track down the attacker of the Federation outpost");
    EXPECT_TRUE(step->IsPlot());
    EXPECT_EQ(step->GetLocCountH(), 4);
    EXPECT_EQ(step->GetLocCountV(), 2);
    EXPECT_EQ(step->GetPOICount(), 2);
    EXPECT_EQ(step->GetHostileCount(), 1);
    EXPECT_EQ(step->GetDistressCount(), 1);
    EXPECT_FALSE(step->question);
    step->PopulateEncounterList();
    // An ASSERT, since the loop below indexes three entries.
    ASSERT_EQ(Quest::encounterList.size(), 3u);
    // Each encounter's id equals its position in the list, and these ids are the marker numbers 0
    // to 2 used by the stages.
    for (std::int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(Quest::encounterList[static_cast<std::size_t>(i)]->GetID(), i);
    // The farewell page no choice leads to.
    auto farewell = step->SentOff();
    EXPECT_EQ(farewell->icon, PortraitDB::GetFederation());
    EXPECT_THAT(farewell->mainText,
                ElementsAre("Good, we are counting on it.",
                            "The trace signature has been sent to your operator, the device "
                            "location should appear on your map now.\n\nGood luck!"));
    // The list is static and shared by all quests, so the encounters added here are removed again.
    Quest::encounterList.clear();
}

TEST_F(PrototypeRecoveryTest, TheMarkersFollowTheStagesZeroToTwo) {
    auto step = TakeAndBrief();
    // One launch is counted, and that is enough to make the step unavailable.
    EXPECT_EQ(Prototype::count, 1);
    EXPECT_FALSE(step->IsAvailable());
    EXPECT_THAT(MarkerIds(), ElementsAre(0));
    EXPECT_THAT(MarkedIndices(), ElementsAre(Prototype::startingLocID));
    // Index 0 is never drawn for the camp.
    EXPECT_GE(Prototype::startingLocID, 1);
    // Kept before the win, because winning moves the marker and the camp could no longer be found
    // by id 0.
    SMLocation* camp = PlaceWith(0);
    WinStage(0, kCamp, 3);
    EXPECT_THAT(MarkerIds(), ElementsAre(1));
    EXPECT_NE(PlaceWith(1), camp) << "the hideout is not where the camp was won";
    EXPECT_NE(MarkedIndices()[0], 0);
    WinStage(1, kHideout, 4);
    EXPECT_THAT(MarkerIds(), ElementsAre(2));
    // The hand-in returns to the very location of the first camp, not just to some free place.
    EXPECT_EQ(PlaceWith(2), camp);
}

TEST_F(PrototypeRecoveryTest, CompletingWithoutTheDatapadPaysTheBase) {
    PlayTheHandIn("Complete contract", {}, 0);
}

TEST_F(PrototypeRecoveryTest, HandingInTheDatapadPaysTheExtra) {
    PlayTheHandIn("Hand in the datapad",
                  {"What's this? A datapad you retrieve from the Alliance camp?",
                   "Interesting. I'll have our tech working on this and see what the Alliance "
                   "are up to.\n\nYou have certainly earned a bonus for this contract"},
                  80);
}

// Neither waiting nor losing may move or drop the marker, so the place is remembered once and
// compared after each attempt, first at the camp and then at the hideout.
TEST_F(PrototypeRecoveryTest, WaitingAndLosingMarkTheStageAgain) {
    TakeAndBrief();
    SMLocation* camp = PlaceWith(0);
    ASSERT_TRUE(Arrive(*camp));
    EXPECT_EQ(OnePage(), kCamp);
    walker.Pick("Wait");
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_EQ(PlaceWith(0), camp);
    // The camp lost, then won.
    ASSERT_TRUE(Arrive(*camp));
    // The opening was compared on the first visit; here it is read only to reach its choices.
    OnePage();
    ASSERT_TRUE(FightTo("Attack", false));
    EXPECT_EQ(OnePage(), kRetreat);
    walker.Continue();
    EXPECT_EQ(PlaceWith(0), camp);
    // Winning after a wait and a loss proves that the stage was left playable, not merely marked.
    WinStage(0, kCamp, 3);
    // The hideout lost: the same place opens the hideout again.
    SMLocation* hideout = PlaceWith(1);
    ASSERT_NE(hideout, nullptr);
    ASSERT_TRUE(Arrive(*hideout));
    OnePage();
    ASSERT_TRUE(FightTo("Attack", false));
    EXPECT_EQ(OnePage(), kRetreat);
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_EQ(PlaceWith(1), hideout);
    ASSERT_TRUE(Arrive(*hideout));
    EXPECT_EQ(OnePage(), kHideout);
    walker.Pick("Wait");
    EXPECT_EQ(PlaceWith(1), hideout);
    EXPECT_FALSE(QuestManager::questCompleted);
}

TEST_F(PrototypeRecoveryTest, TheHideoutIsNeverWhereTheShipStandsOverManySeeds) {
    TakeAndBrief();
    const std::int32_t n = SMControl::GetLocationCount();
    // Two locations are barred from the draw, index 0 and the ship's own, so three is the least
    // that leaves a hideout to find. It also keeps n - 1 above zero for the remainder below.
    ASSERT_GE(n, 3);
    for (std::int32_t seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        // A fixed seed makes each round repeatable, and the trace names the seed that failed.
        engine::Random::InitState(seed);
        // The previous round's marker would otherwise be counted along with the new one.
        for (const auto& loc : SMControl::GetLocationList()) loc->ClearQuest();
        // Moves the ship through indices 1 to n - 1. With n = 5, seeds 1, 2, 3 and 4 give 2, 3, 4
        // and 1.
        const std::int32_t here = 1 + seed % (n - 1);
        SMControl::instance->currentLocationIndex = here;
        Prototype::SetupPhase2();
        const auto marked = MarkedIndices();
        // Guards the marked[0] reads below, which need one entry.
        ASSERT_EQ(marked.size(), 1u);
        EXPECT_NE(marked[0], here);
        EXPECT_NE(marked[0], 0);
        EXPECT_THAT(MarkerIds(), ElementsAre(1));
    }
}

TEST_F(PrototypeRecoveryTest, SectorsTooSmallForTheCampOrTheHideoutMarkNothingAndWarn) {
    // Built and started without being launched, since the launch has to wait until the sector has
    // been cut down.
    auto step = Build<Prototype>();
    QuestManager::StartNewQuest(kSlot);
    // A reference to the live list, so the resizes below really shrink the sector.
    auto& list = SMControl::instance->locationList;
    ASSERT_GE(list.size(), 2u);
    for (const auto& loc : list) loc->ClearQuest();
    // Two locations, the ship at the second: no hideout left to draw.
    list.resize(2);
    SMControl::instance->currentLocationIndex = 1;
    Prototype::SetupPhase2();
    // Index 0 is barred and the ship stands at index 1, so of two locations none is left. The
    // warning is expected exactly once.
    EXPECT_EQ(CountLog(engine::LogLevel::Warning,
                       "Prototype recovery, hideout: 1 locations wanted, only 0 to draw from"),
              1);
    EXPECT_TRUE(Marked().empty());
    // One location: no camp.
    list.resize(1);
    // Index 1 no longer exists in a list of one, so the ship is moved to index 0 before the
    // launch.
    SMControl::instance->currentLocationIndex = 0;
    step->Launch();
    EXPECT_EQ(CountLog(engine::LogLevel::Warning,
                       "Prototype recovery: 1 locations wanted, only 0 to draw from"),
              1);
    // With only index 0 left, which the camp never uses, the launch warns and sets no marker.
    EXPECT_TRUE(Marked().empty());
    walker.PutAway();
}

}  // namespace
}  // namespace Korvane

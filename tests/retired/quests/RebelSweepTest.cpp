// The rebel sweep: the list of targets ([0, 1] and two or three extras, stopping after the
// second on a 0.35 draw), never location 0 nor ids 4 and 5; "Proceed" only above 1 supply; the
// re-marks of a lost base (4), a lost return (5), a moved-on base and a lost warband (2); the
// stash's parts of 12 to 21; the closing pages and 70 extra per base cleared; the check that
// never finds the list done, since nothing lowers it; and the draw on a sector too small for
// the list.
#include "retired/quests/Quest_RebelSweep.h"

#include "core/RscControl.h"
#include "encounters/ENode.h"
#include "encounters/PortraitDB.h"
#include "retired/quests/Quest_RebelSweep_Stash.h"

#include "retired/quests/RetiredQuestFixture.h"
#include "support/ArrangedDraws.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Korvane {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::Not;
using Sweep = Quest_RebelSweep;
using testing::AnyDraw;
using testing::IntIs;
using testing::ValueIn;

// The page shown after a lost base, a lost warband and a lost return alike. The tests compare it
// whole, spacing included, so one changed word fails the checks on these three lost fights
// together.
const char* const kFlee =
    "You are forced to flee the area. Looks like you will have to come back again to finish the "
    "job.";

// The encounters reached here re-mark whatever location is current, so a helper or test has to set
// SMControl's current object before it opens one of them. Marks are checked by encounter id
// (MarkerIds) or by position in the location list (MarkedIndices), and the two must not be
// confused.
class RebelSweepTest : public RetiredQuestTest {
protected:
    // Takes the quest and reads the first briefing through to its close, so a test starts with no
    // dialogue open and the launch's marks still on the map. The checks are EXPECTs, so a changed
    // text is reported but the quest is still returned to the caller.
    std::shared_ptr<Sweep> TakeAndRead() {
        auto sweep = TakeRetired<Sweep>();
        EXPECT_EQ(walker.Node()->icon, PortraitDB::GetLiasion());
        EXPECT_EQ(walker.Node()->iconPos, 0);
        EXPECT_THAT(walker.ReadPages(),
                    ElementsAre("Captain, good to see you taking on another contract so "
                                "soon.\n\nThis time, federation wants us to rid the area of any "
                                "rebel presence.",
                                "Basically, We have been given a list of locations which could "
                                "potentially contain hidden rebel hideout.\n\nYou will need to do "
                                "a sweep on each location and eliminate any rebel you come "
                                "across. ",
                                "Those locations has been marked on your starmap.\n\nHappy "
                                "Hunting!"));
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
        return sweep;
    }
    // Launched again with the draws arranged; the ids marked, sorted.
    std::vector<std::int32_t> Relaunch(Sweep& sweep, const std::vector<testing::Draw>& draws) {
        // Old marks have to go first, or MarkerIds would count them together with the new ones.
        for (const auto& loc : SMControl::GetLocationList()) loc->ClearQuest();
        // The launch uses up the draws in the order they are arranged, so this has to come before
        // it.
        testing::ArrangeDraws(draws);
        sweep.Launch();
        walker.PutAway();
        auto ids = MarkerIds();
        // Which location receives which id depends on further draws, so the ids are sorted and
        // compared as a multiset, duplicates kept.
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // Sets the current location before the quest acts on it, since the re-marks made by the
    // dialogue and by a lost fight land on the current location. The result tells whether the
    // quest took up the visit, and the tests assert on it before they read pages.
    bool Arrive(SMLocation& place) {
        SMControl::instance->currentSMObject = &place;
        return walker.QuestAction(place);
    }
    // Spends what is there before gaining, so the amount ends at exactly n whatever the fixture
    // started with. A failed ASSERT here leaves this helper but not the test that called it.
    void Supplies(std::int32_t n) {
        RscControl::SpendSupplies(RscControl::GetSupplies());
        RscControl::GainSupplies(n);
        ASSERT_EQ(RscControl::GetSupplies(), n);
    }
};

TEST_F(RebelSweepTest, TheQuestsAnswersAndTheObjectiveLine) {
    auto sweep = TakeAndRead();
    EXPECT_EQ(sweep->GetName(), "Neutralize Rebel");
    EXPECT_EQ(sweep->GetFaction(), "Federation");
    EXPECT_EQ(sweep->GetRewardDesp(), "rewards: 300credits");
    EXPECT_EQ(sweep->GetRewardCredits(), 300);
    EXPECT_FALSE(sweep->IsAvailable());
    EXPECT_EQ(Sweep::count, 1);
    // Set by hand, because the launch leaves 4 or 5 here depending on its draws and the objective
    // line prints the number.
    sweep->encRemain = 5;
    EXPECT_EQ(sweep->GetObjectiveDesp(),
              "Scan and neutralize all potential rebel hideouts\n\n - 5 remaining");
    // Position and id have to agree: the later tests reach an encounter as encounterList[id], such
    // as 0 for the base and 4 for the return to it.
    sweep->PopulateEncounterList();
    ASSERT_EQ(Quest::encounterList.size(), 6u);
    for (std::int32_t i = 0; i < 6; ++i)
        EXPECT_EQ(Quest::encounterList[static_cast<std::size_t>(i)]->GetID(), i);
}

// The list starts as [0, 1] and grows by extras drawn from 0 up to but not including 4. Once an
// extra base (0) is drawn the lower bound rises to 2, so a list holds at most two bases. Third
// case: 0 is added, then 3 from the range 2 to 4, the 0.35 draw fails, then 2 is added, which
// sorts to 0, 0, 1, 2, 3.
TEST_F(RebelSweepTest, TheTargetListTakesTwoOrThreeExtrasByTheDraw) {
    auto sweep = TakeAndRead();
    struct Case {
        const char* name;
        std::vector<testing::Draw> draws;
        std::vector<std::int32_t> ids;
    };
    // Each row gives its draws in the order the launch asks for them. The float ranges keep well
    // away from 0.35 on both sides, so these rows show the two outcomes and not the exact limit.
    // The AnyDraw closing the longer rows stands for a draw whose value does not change the
    // expected ids.
    const std::vector<Case> cases = {
        {"2, 3, then a true 0.35 draw",
         {IntIs(0, 4, 2), IntIs(0, 4, 3), ValueIn(0.0f, 0.3f)},
         {0, 1, 2, 3}},
        {"2, 3, a false draw, then 2",
         {IntIs(0, 4, 2), IntIs(0, 4, 3), ValueIn(0.5f, 1.0f), IntIs(0, 4, 2), AnyDraw()},
         {0, 1, 2, 2, 3}},
        {"a base first: the next extras are 2 or 3 only",
         {IntIs(0, 4, 0), IntIs(2, 4, 3), ValueIn(0.5f, 1.0f), IntIs(2, 4, 2), AnyDraw()},
         {0, 0, 1, 2, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THAT(Relaunch(*sweep, c.draws), ElementsAreArray(c.ids));
        EXPECT_EQ(sweep->encRemain, static_cast<std::int32_t>(c.ids.size()));
        // This 0 is a position in the location list, not an encounter id: id 0 is expected among
        // the marks, but the first location must stay free of them.
        EXPECT_THAT(MarkedIndices(), Not(Contains(0)));
    }
    // Over many seeds: 0 and 1 always, never 4 or 5, four or five targets.
    for (std::int32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        for (const auto& loc : SMControl::GetLocationList()) loc->ClearQuest();
        // Seeded instead of arranged, so the launch runs on its ordinary draws, and a failure can
        // be repeated from the seed in the trace.
        engine::Random::InitState(seed);
        sweep->Launch();
        walker.PutAway();
        const auto ids = MarkerIds();
        EXPECT_THAT(ids, Contains(0));
        EXPECT_THAT(ids, Contains(1));
        // 4 and 5 lie outside the extras' range. They are later stages, marked by a lost fight,
        // and must not appear at launch.
        EXPECT_THAT(ids, Not(Contains(4)));
        EXPECT_THAT(ids, Not(Contains(5)));
        // Two fixed ids plus two or three extras.
        EXPECT_TRUE(ids.size() == 4 || ids.size() == 5) << ids.size();
        EXPECT_THAT(MarkedIndices(), Not(Contains(0)));
    }
}

TEST_F(RebelSweepTest, ProceedNeedsMoreThanOneSupplyAndLaterMarksAgain) {
    TakeAndRead();
    // Null when no location carries the id, as with the extras 0 and 3.
    SMLocation* empty = PlaceWith(2);
    if (!empty) {
        // Id 2 is drawn only sometimes; the warband's prompt is the same.
        empty = PlaceWith(1);
    }
    ASSERT_NE(empty, nullptr);
    // Kept from before the visit, because Later has to leave the location with the same id it came
    // with.
    const std::int32_t id = empty->questEncID;
    Supplies(1);
    ASSERT_TRUE(Arrive(*empty));
    EXPECT_EQ(OnePage(), "Perform a clean sweep of the area?");
    auto choices = walker.Choices();
    ASSERT_EQ(choices.size(), 2u);
    // Below the cost the choice stays in the list but disabled, so there are still two choices and
    // Proceed keeps index 0.
    EXPECT_FALSE(choices[0].enabled) << "1 supply";
    EXPECT_TRUE(choices[1].enabled);
    walker.Pick("Later");
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_EQ(empty->questEncID, id);
    EXPECT_TRUE(empty->HasQuest());
    Supplies(2);
    ASSERT_TRUE(Arrive(*empty));
    OnePage();
    choices = walker.Choices();
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_TRUE(choices[0].enabled) << "2 supplies";
    walker.Pick("Proceed (cost 2-supplies)");
    // The cost is taken on the pick: 2 held less 2 spent leaves 0.
    EXPECT_EQ(RscControl::GetSupplies(), 0);
    EXPECT_EQ(walker.ReadPages().size(), 1u);
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
    // Nothing lowers the targets left, so no debrief follows.
    walker.PassSeconds(1.5f);
    EXPECT_FALSE(walker.IsOpen());
}

// Follows one location through its stages: a base (0) lost becomes the return (4), the return lost
// becomes the moved-on base (5), and visiting that leaves an empty sweep (2). A lost warband (1)
// goes straight to 2.
TEST_F(RebelSweepTest, LostFightsAndTheMovedOnBaseMarkTheirNextStage) {
    TakeAndRead();
    SMLocation* place = Marked().front();
    SMControl::instance->currentSMObject = place;
    // The id drawn for this location does not matter here. It is cleared so that the marks checked
    // below can come only from the steps under test.
    place->ClearQuest();
    struct Case {
        std::size_t enc;
        std::int32_t mark;
    };
    // A lost base comes back as the return (4), a lost warband as an empty sweep (2).
    for (const Case c : {Case{0, 4}, Case{1, 2}}) {
        SCOPED_TRACE(c.enc);
        // BattleLost is called directly, with no battle fought. It knows the location only through
        // currentSMObject, set above.
        walker.Open(Quest::encounterList[c.enc]->BattleLost());
        EXPECT_EQ(OnePage(), kFlee);
        walker.Continue();
        EXPECT_EQ(place->questEncID, c.mark);
        // Without this, the first case's mark would still be on the location when the second case
        // begins.
        place->ClearQuest();
    }
    // The return, lost again: the base moves on (5), and the moved-on base is swept again (2).
    place->SetQuest(4, false);
    ASSERT_TRUE(Arrive(*place));
    EXPECT_THAT(walker.ReadPages(),
                ElementsAre("You return to where you last found the rebel base. ",
                            "They are still there alright. Attack Again?"));
    ASSERT_THAT(walker.Labels(), ElementsAre("Attack", "Later"));
    ASSERT_TRUE(FightTo("Attack", false));
    EXPECT_EQ(OnePage(), kFlee);
    walker.Continue();
    EXPECT_EQ(place->questEncID, 5);
    ASSERT_TRUE(Arrive(*place));
    // No fight is needed for this step: reading the three pages and continuing is enough to change
    // the mark from 5 to 2.
    EXPECT_EQ(walker.ReadPages().size(), 3u);
    walker.Continue();
    EXPECT_EQ(place->questEncID, 2);
    EXPECT_TRUE(place->HasQuest());
}

TEST_F(RebelSweepTest, ClearedBasesCountAndPay70Each) {
    auto sweep = TakeAndRead();
    SMControl::instance->currentSMObject = Marked().front();
    // The win is reported straight to the base's encounter, and its pages are read to the end
    // before the return's win is opened.
    walker.Open(Quest::encounterList[0]->BattleWon());
    walker.ReadPages();
    walker.Continue();
    walker.Open(Quest::encounterList[4]->BattleWon());
    EXPECT_EQ(OnePage(), "That's the last of them. Looks like the area is cleared.");
    walker.Continue();
    // A base beaten at first (0) and one beaten on the return (4) count alike, so two wins give 2,
    // and the extra pay is 2 times 70, or 140.
    EXPECT_EQ(Sweep::baseCleared, 2);
    EXPECT_EQ(sweep->GetProgressCache1(), 2);
    EXPECT_EQ(sweep->GetRewardCreditsEX(), 140);
    struct Case {
        std::int32_t cleared;
        std::string text;
    };
    const Case cases[] = {
        {0,
         "We've read your report, this sector should be much safer thanks to you.\n\nThis "
         "conclude our business captain. It's been a pleasure."},
        {2,
         "We've read your report, this sector should be much safer thanks to you.\n\nWe have "
         "decided to throw in a little bit of extra credit for your successful effort in "
         "clearing the rebel hideout.\n\nThis conclude our business captain. It's been a "
         "pleasure."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cleared);
        // Writing the progress cache sets the count that GetCompleteNode chooses its text by, so
        // both texts can be checked without further fights. With 0 cleared, the paragraph about
        // extra credit is left out.
        sweep->SetProgressCache1(c.cleared);
        auto node = sweep->GetCompleteNode();
        EXPECT_EQ(node->icon, PortraitDB::GetLiasion());
        EXPECT_THAT(node->mainText, ElementsAre(c.text));
    }
    // The closing pages, then the completion; the next briefing is the short drill.
    walker.Open(sweep->CompleteEnc(0));
    EXPECT_EQ(OnePage(),
              "Looks like that's all the locations on our list. I'll send a report back to the "
              "Federation.");
    walker.Continue();
    OnePage();
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_TRUE(Sweep::completed);
    EXPECT_TRUE(QuestManager::questCompleted);
    // The completed flag is static, so it belongs to the quest's class and not to this object.
    // Once it is set, GetInitNode returns two pages in place of the three that TakeAndRead saw.
    auto brief = sweep->GetInitNode();
    EXPECT_THAT(brief->mainText,
                ElementsAre("Same drill as last time. Do a sweep on all the designated location "
                            "and clear them of any rebel presence.",
                            "Those locations has been marked on your starmap.\n\nHappy Hunting!"));
}

// The first draw k runs from 4 to 7 and is multiplied by 3, giving 12, 15, 18 or 21 parts. The
// same number has to appear in the text and in the stock.
TEST_F(RebelSweepTest, TheStashGivesThreeTimesFourToSevenPartsAsShown) {
    TakeAndRead();
    SMControl::instance->currentSMObject = Marked().front();
    for (std::int32_t k = 4; k < 8; ++k) {
        SCOPED_TRACE(k);
        // Read anew on each turn, since the parts from the earlier turns stay in the stock.
        const std::int32_t parts = RscControl::GetParts();
        testing::ArrangeDraws({IntIs(4, 8, k), ValueIn(0.0f, 0.4f)});
        walker.Open(Quest_RebelSweep_Stash::TakeParts());
        EXPECT_THAT(walker.ReadPages(),
                    ElementsAre("You decide to take the parts.",
                                "You took the parts without any incident.\n\nYou have gained " +
                                    std::to_string(3 * k) + " parts."));
        walker.Continue();
        EXPECT_EQ(RscControl::GetParts(), parts + 3 * k);
    }
    // The drones woken: a battle.
    testing::ArrangeDraws({IntIs(4, 8, 5), ValueIn(0.6f, 1.0f)});
    walker.Open(Quest_RebelSweep_Stash::TakeParts());
    const auto pages = walker.ReadPages();
    ASSERT_EQ(pages.size(), 2u);
    walker.Continue();
    EXPECT_TRUE(MainControl::IsInBattle());
    LeaveBattle();
}

TEST_F(RebelSweepTest, ASectorOfFourLocationsGetsThreeTargetsAndAWarning) {
    auto sweep = Build<Sweep>();
    // Built and started by hand instead of through TakeAndRead, so that the sector can be cut down
    // before the launch under test.
    QuestManager::StartNewQuest(kSlot);
    auto& list = SMControl::instance->locationList;
    // Makes sure that resize below only shortens the list. On a shorter list it would append empty
    // entries, which the launch would then meet.
    ASSERT_GE(list.size(), 4u);
    for (const auto& loc : list) loc->ClearQuest();
    list.resize(4);
    // These draws make the list 0, 1, 2, 3, so four locations are wanted. With location 0 left
    // out, a sector of four offers just 1, 2 and 3, and the fourth id, 3, finds no place.
    testing::ArrangeDraws({IntIs(0, 4, 2), IntIs(0, 4, 3), ValueIn(0.0f, 0.3f)});
    sweep->Launch();
    EXPECT_EQ(CountLog(engine::LogLevel::Warning,
                       "Neutralize Rebel: 4 locations wanted, only 3 to draw from"),
              1);
    EXPECT_THAT(MarkedIndices(), ElementsAre(1, 2, 3));
    // The list's first three ids, in order of the draw: the base and the warband among them.
    auto ids = MarkerIds();
    std::sort(ids.begin(), ids.end());
    EXPECT_THAT(ids, ElementsAre(0, 1, 2));
    EXPECT_EQ(sweep->encRemain, 4) << "the list's length, as the objective shows it";
    walker.PutAway();
}

}  // namespace
}  // namespace Korvane

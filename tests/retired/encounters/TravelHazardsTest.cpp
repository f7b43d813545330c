// The ion storm and the governor's detour: the storm's eight outcomes, its damage to the
// roster, its launch count, and the detour's deal, battle pages and count that stays 0.
#include "core/KVUnit.h"
#include "core/KVUnitManager.h"
#include "core/RscControl.h"
#include "encounters/PortraitDB.h"
#include "retired/encounters/ENC_Detour.h"
#include "retired/encounters/ENC_Storm.h"

#include "platform/Log.h"

#include "retired/encounters/RetiredFixture.h"
#include "support/ArrangedDraws.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace Korvane {
namespace {

using namespace Korvane::testing;
using M = KVUnitManager;
using ::testing::ElementsAre;

// Plays the storm and the detour against a stock and a roster set by the tests. Damage to mechs is
// read in two ways, from their conditions and from the log lines counted by Damaged().
class TravelHazardsTest : public RetiredTest {
protected:
    // A roster of mechs at these conditions (slots 0 up).
    static std::vector<M::UnitPtr> Roster(const std::vector<float>& status) {
        // Clears the slots left by an earlier call, so the returned mechs are the whole roster.
        for (int slot = 0; slot < M::playerUnitLimit; ++slot)
            if (M::GetPlayerUnit(slot)) M::RemoveUnit(slot);
        std::vector<M::UnitPtr> mechs;
        for (const float s : status) {
            M::GainNewUnit(14);
            // The gained mech is found as the one not yet collected, whichever slot it took. That
            // keeps the result in the order of status, so mech i can be compared with entry i.
            for (const auto& u : M::GetPlayerUnitList())
                if (u && std::find(mechs.begin(), mechs.end(), u) == mechs.end()) {
                    u->status = s;
                    mechs.push_back(u);
                    break;
                }
        }
        return mechs;
    }
    // Counts the lines logged so far, so a test takes the number before an event and compares the
    // difference.
    int Damaged() const { return CountLog(engine::LogLevel::Info, " has been damaged"); }
};

// Outcomes 0 and 4 to 7 are quiet; 1 costs supplies, 2 parts, and 3 damages mechs. The stock and
// the roster are reset for each, so nothing carries over from one outcome to the next.
TEST_F(TravelHazardsTest, FiveOfTheEightStormOutcomesPassQuietly) {
    const std::string quiet =
        "With some careful navigation, you manage to get through the strom without any incident";
    auto storm = Make<ENC_Storm>();
    int quietCount = 0;
    for (int outcome = 0; outcome < 8; ++outcome) {
        SCOPED_TRACE(outcome);
        Stock(100, 40, 30);
        Roster({1.0f, 1.0f});
        const int damagedBefore = Damaged();
        Play(*storm);
        EXPECT_THAT(
            Pages(),
            ElementsAre("Sir, scanner shows that there is a massive ion strom is ahead in "
                        "our route. Navigating straight through it may cause some damage."));
        EXPECT_EQ(Icon(), PortraitDB::GetLiasion());
        EXPECT_EQ(IconPos(), 0);
        ASSERT_THAT(walker.Labels(), ElementsAre("Go straight through it", "Take a detour"));
        // The first draw is the outcome, the second the size of a loss. With 8 drawn, supplies go
        // from 30 to 22 and parts from 40 to 32.
        ArrangeDraws({IntIs(0, 8, outcome), IntIs(3, 9, 8), IntIs(2, 5, 2)});
        ASSERT_TRUE(walker.Pick("Go straight through it"));
        const auto pages = Pages();
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(Icon(), nullptr);
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
        switch (outcome) {
            case 1:
                EXPECT_EQ(pages[0],
                          "After a rough ride through the storm, some supplies has been "
                          "damaged.\n\nYou have lost 8 supplies");
                EXPECT_EQ(RscControl::GetSupplies(), 22);
                break;
            case 2:
                EXPECT_EQ(pages[0],
                          "After a rough ride through the storm, some parts has been "
                          "damaged.\n\nYou have lost 8 parts");
                EXPECT_EQ(RscControl::GetParts(), 32);
                break;
            case 3:
                EXPECT_EQ(pages[0],
                          "After a rough ride through the storm, some of the mechs has sustained "
                          "some damage");
                // Two mechs are in service and at least two hits are drawn, at most one per mech,
                // so each is logged once.
                EXPECT_EQ(Damaged(), damagedBefore + 2);
                break;
            default:
                EXPECT_EQ(pages[0], quiet);
                ++quietCount;
                EXPECT_EQ(Damaged(), damagedBefore);
                EXPECT_EQ(RscControl::GetParts(), 40);
                EXPECT_EQ(RscControl::GetSupplies(), 30);
                break;
        }
        EXPECT_EQ(RscControl::GetCredits(), 100);
    }
    EXPECT_EQ(quietCount, 5);
}

// The amount drawn has to appear on the page and be the amount taken: 5 shows "You have lost 5
// parts" and leaves 15 of 20. A stock of 20 covers the largest loss of 8.
TEST_F(TravelHazardsTest, TheLossIsTheNumberShownFromThreeToEight) {
    auto storm = Make<ENC_Storm>();
    for (const int kind : {1, 2}) {
        for (int amount = 3; amount <= 8; ++amount) {
            Stock(0, 20, 20);
            Play(*storm);
            Pages();
            ArrangeDraws({IntIs(0, 8, kind), IntIs(3, 9, amount)});
            ASSERT_TRUE(walker.Pick("Go straight through it"));
            const std::string unit = kind == 1 ? " supplies" : " parts";
            EXPECT_THAT(Pages()[0],
                        ::testing::EndsWith("You have lost " + std::to_string(amount) + unit));
            walker.Continue();
            EXPECT_EQ(kind == 1 ? RscControl::GetSupplies() : RscControl::GetParts(), 20 - amount);
        }
    }
}

TEST_F(TravelHazardsTest, ASupplyLossLargerThanTheStockLeavesTheSuppliesBelowZero) {
    auto storm = Make<ENC_Storm>();
    // Two of each is less than the smallest loss of 3. A loss of 8 takes supplies to 2 - 8 = -6,
    // while the same loss stops parts at 0.
    Stock(0, 2, 2);
    Play(*storm);
    Pages();
    ArrangeDraws({IntIs(0, 8, 1), IntIs(3, 9, 8)});
    walker.Pick("Go straight through it");
    Pages();
    walker.Continue();
    EXPECT_EQ(RscControl::GetSupplies(), -6);
    // The parts stop at zero.
    Play(*storm);
    Pages();
    ArrangeDraws({IntIs(0, 8, 2), IntIs(3, 9, 8)});
    walker.Pick("Go straight through it");
    Pages();
    walker.Continue();
    EXPECT_EQ(RscControl::GetParts(), 0);
}

// The storm's damage, outcome 3, with the mechs in service and the draws given: k, then for
// each hit its position among those left and r.
TEST_F(TravelHazardsTest, TheStormHitsEachMechInServiceOnceByTheLargerOfRAndItsConditionLessAHair) {
    struct Case {
        std::string what;
        std::vector<float> status;
        std::vector<Draw> draws;
        std::vector<float> after;
        int hits;
    };
    // A hit takes the larger of r and the condition less 0.05, with r between 0.1 and 0.25. At
    // condition 1 that is 0.95 whatever r is, leaving 0.05. At 0.2 it is 0.15 against r: 0.1 is
    // smaller and leaves 0.05, while 0.25 is larger and leaves -0.05. A mech with a negative
    // condition is out of service and passed over. In the three-mech case, position 2 of three
    // takes the last mech, then position 1 of the two left takes the middle one.
    const std::vector<Case> cases = {
        {"no mech in service", {-1.0f, -0.5f}, {IntIs(2, 5, 4)}, {-1.0f, -0.5f}, 0},
        {"a full mech is left at 0.05",
         {1.0f},
         {IntIs(2, 5, 2), IntIs(0, 1, 0), ValueIn(0, 1)},
         {0.05f},
         1},
        {"a mech at 0.2 hit with r = 0.25 is left at -0.05",
         {0.2f},
         {IntIs(2, 5, 3), IntIs(0, 1, 0), ValueIn(1.0f, 1.0f)},
         {-0.05f},
         1},
        {"a mech at 0.2 hit with r = 0.1 loses 0.15",
         {0.2f},
         {IntIs(2, 5, 3), IntIs(0, 1, 0), ValueIn(0.0f, 0.0f)},
         {0.05f},
         1},
        {"two of four drawn, the second position of those left",
         {1.0f, 0.5f, 1.0f},
         {IntIs(2, 5, 2), IntIs(0, 3, 2), AnyDraw(), IntIs(0, 2, 1)},
         {1.0f, 0.05f, 0.05f},
         2},
        {"four drawn, two in service: each hit once",
         {1.0f, -1.0f, 1.0f},
         {IntIs(2, 5, 4)},
         {0.05f, -1.0f, 0.05f},
         2},
    };
    auto storm = Make<ENC_Storm>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto mechs = Roster(c.status);
        const int before = Damaged();
        Play(*storm);
        Pages();
        ArrangeDraws({IntIs(0, 8, 3)});
        ASSERT_TRUE(walker.Pick("Go straight through it"));
        Pages();
        // The outcome is drawn at the pick, but k and the hits only when the page is left, so
        // these draws need their own arrangement right before Continue.
        ArrangeDraws(c.draws);
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
        ASSERT_EQ(mechs.size(), c.after.size());
        for (std::size_t i = 0; i < mechs.size(); ++i)
            EXPECT_NEAR(mechs[i]->status, c.after[i], 1e-5f) << "mech " << i;
        EXPECT_EQ(Damaged() - before, c.hits);
    }
}

TEST_F(TravelHazardsTest, TheDetourOnlyTakesTime) {
    auto storm = Make<ENC_Storm>();
    Stock(10, 10, 10);
    Play(*storm);
    Pages();
    // Taken before the pick, because the detour choice logs this line once and the log may already
    // hold others.
    const int stubbed = CountLog(engine::LogLevel::Info, "no longer in used...");
    ASSERT_TRUE(walker.Pick("Take a detour"));
    EXPECT_THAT(Pages(),
                ElementsAre("The detour has taken a great deal more time than the original route"));
    EXPECT_EQ(CountLog(engine::LogLevel::Info, "no longer in used..."), stubbed + 1);
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_EQ(RscControl::GetSupplies(), 10);
}

// Each round plays a page and puts it away without a choice, so the storm's count comes from the
// first page alone. Script ids are the numbers given to Make.
TEST_F(TravelHazardsTest, TheStormCountsEachFirstPageAndTheDetourNone) {
    auto storm = Make<ENC_Storm>(7);
    auto detour = Make<ENC_Detour>(8);
    EXPECT_EQ(ENC_Storm::ID, 7);
    EXPECT_EQ(storm->GetID(), 7);
    EXPECT_EQ(detour->GetID(), 8);
    for (int i = 1; i <= 3; ++i) {
        Play(*storm);
        EXPECT_EQ(ENC_Storm::count, i);
        EXPECT_EQ(storm->GetCount(), i);
        walker.PutAway();
        Play(*detour);
        EXPECT_EQ(detour->GetCount(), 0);
        EXPECT_EQ(ENC_Detour::count, 0);
        walker.PutAway();
    }
}

// The deal's page speaks of a marked location, but leaving it starts no battle, so the battle
// pages are reached through Report instead.
TEST_F(TravelHazardsTest, TheGovernorsDealMarksNothingAndItsBattlePagesPayOrNot) {
    auto detour = Make<ENC_Detour>();
    Stock(0, 0, 0);
    Play(*detour);
    ASSERT_EQ(Pages().size(), 1u);
    ASSERT_THAT(walker.Labels(), ElementsAre("It's a deal", "We'll pass"));
    ASSERT_TRUE(walker.Pick("It's a deal"));
    EXPECT_THAT(Pages(),
                ElementsAre("The location has now been marked on the starmap. Good hunting!"));
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_FALSE(MainControl::IsInBattle());

    Play(*detour);
    Pages();
    ASSERT_TRUE(walker.Pick("We'll pass"));
    EXPECT_FALSE(walker.IsOpen());

    // A win pays a fixed 50 credits plus 5, 6 or 7 parts. The parts are drawn when the page is
    // left, which is why the draw is arranged after the page has been read.
    for (int parts = 5; parts <= 7; ++parts) {
        Stock(0, 0, 0);
        Report(*detour, 0);
        EXPECT_THAT(Pages(), ElementsAre("That's the last of them and the job's done. We have "
                                         "received words that the payment will be made "
                                         "shortly.\n\nAt the mean time we are free to salvage "
                                         "whatever we can."));
        ArrangeDraws({IntIs(5, 8, parts)});
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
        EXPECT_EQ(RscControl::GetCredits(), 50);
        EXPECT_EQ(RscControl::GetParts(), parts);
    }
    Report(*detour, 1);
    EXPECT_THAT(Pages(),
                ElementsAre("The bandits managed to get away. There's nothing left to do here."));
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
    // Result 2 has no page to open, unlike 0 and 1.
    EXPECT_EQ(detour->BattleCallback(2), nullptr);

    // No choice above leads to this page, so it is opened straight from the script's method.
    walker.Open(detour->DestinationBattle());
    EXPECT_EQ(Pages().size(), 1u);
    EXPECT_TRUE(walker.Choices().empty());
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
}

}  // namespace
}  // namespace Korvane

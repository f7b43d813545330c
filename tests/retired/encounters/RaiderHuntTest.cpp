// The fugitive hunt: the audience, the request, the two ways an accepted hunt goes, the
// decline, and the reports after the battle with rewards in tens.
#include "core/RscControl.h"
#include "encounters/PortraitDB.h"
#include "retired/encounters/ENC_RaiderHunt.h"

#include "retired/encounters/RetiredFixture.h"
#include "support/ArrangedDraws.h"

#include <gmock/gmock.h>

#include <set>
#include <string>
#include <vector>

namespace Korvane {
namespace {

using namespace Korvane::testing;
using ::testing::ElementsAre;

// Follows the hunt from the audience to its reward, with the walker turning the pages. Request
// covers the part shared by the tests that start at the beginning and stops at the two choices.
// The report after the battle is opened directly with Report, 0 for a won and 1 for a lost battle.
// Draws are arranged just before the step that leads to them, so each branch can be reached on
// purpose.
class RaiderHuntTest : public RetiredTest {
protected:
    // To the request's choices.
    void Request(ENC_RaiderHunt& hunt) {
        Play(hunt);
        EXPECT_THAT(Pages(),
                    ElementsAre("We have received an audience request from the local authority."));
        EXPECT_EQ(Icon(), PortraitDB::GetLiasion());
        EXPECT_EQ(IconPos(), 0);
        walker.Continue();
        // The request itself takes two pages, spoken by the headquarters, while the audience
        // before it is a single page from the liaison.
        EXPECT_EQ(Pages().size(), 2u);
        EXPECT_EQ(Icon(), PortraitDB::GetHQ());
        EXPECT_EQ(IconPos(), 1);
        ASSERT_THAT(walker.Labels(),
                    ElementsAre("We will look into this", "Sorry. We can't help."));
    }
};

TEST_F(RaiderHuntTest, HalfOfTheAcceptedHuntsNeedTheWarpDriveAndNoBattleStarts) {
    auto hunt = Make<ENC_RaiderHunt>(50);
    Request(*hunt);
    // The hunt is counted by the time the request is on show, before any answer is given.
    EXPECT_EQ(ENC_RaiderHunt::count, 1);
    // Low values lead to the warp drive and high ones to the near target. The ranges stop at 0.45
    // and start at 0.55, which keeps them clear of the limit around one half. The draw is arranged
    // before the pick although its result shows only on the node after the acceptance.
    ArrangeDraws({ValueIn(0.0f, 0.45f)});
    ASSERT_TRUE(walker.Pick("We will look into this"));
    const auto accepted = Pages();
    ASSERT_EQ(accepted.size(), 1u);
    EXPECT_THAT(accepted[0], ::testing::EndsWith("Good hunting!"));
    walker.Continue();
    EXPECT_THAT(Pages(), ElementsAre("The target position turns out to be a short hop away from "
                                     "our current position. We will have to engage our warp drive "
                                     "to reach it."));
    EXPECT_EQ(Icon(), PortraitDB::GetLiasion());
    walker.Continue();
    // This branch simply ends after the warp drive page; nothing in the conversation leads on to
    // the destination.
    EXPECT_FALSE(walker.IsOpen());

    Request(*hunt);
    ArrangeDraws({ValueIn(0.55f, 1.0f)});
    walker.Pick("We will look into this");
    Pages();
    walker.Continue();
    EXPECT_THAT(Pages(), ElementsAre("The target position turns out to be in close vicinity. You "
                                     "manage to locate the hostile with relative ease and get "
                                     "your team ready to attack."));
    EXPECT_EQ(Icon(), nullptr);
    ASSERT_THAT(walker.Labels(), ElementsAre("Launch Squad"));
    walker.Pick("Launch Squad");
    EXPECT_FALSE(walker.IsOpen());
    // "Launch Squad" closes the conversation without a battle, so the pages after a battle need a
    // reported result.
    EXPECT_FALSE(MainControl::IsInBattle());

    // Counts the warp drive branch over 400 fixed seeds. At even odds 200 are expected with a
    // standard deviation of 10, so the margin of 40 is four deviations wide, and the fixed seeds
    // make the count repeatable.
    int warp = 0;
    for (int seed = 0; seed < 400; ++seed) {
        engine::Random::InitState(seed);
        Request(*hunt);
        walker.Pick("We will look into this");
        Pages();
        walker.Continue();
        if (Pages().at(0).find("warp drive") != std::string::npos) ++warp;
        // Needed for the near branch, which would otherwise stay open at its "Launch Squad" choice
        // when the next round begins.
        walker.PutAway();
    }
    EXPECT_NEAR(warp, 200, 40);

    // The arrival page is asked for directly, as the warp drive branch ended without showing it.
    walker.Open(hunt->ReachDestination());
    EXPECT_THAT(Pages()[0], ::testing::StartsWith("This appear to be a rather desolated area. You "
                                                  "manage to locate"));
}

TEST_F(RaiderHuntTest, DecliningChangesNothing) {
    auto hunt = Make<ENC_RaiderHunt>();
    Stock(10, 10, 10);
    Request(*hunt);
    ASSERT_TRUE(walker.Pick("Sorry. We can't help."));
    EXPECT_THAT(Pages(), ElementsAre("Well that's surprising. Forgive us but we will have to "
                                     "report this back to Quorvel."));
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
    // The three stocks started at 10 each, so a sum of 30 means the refusal has neither paid nor
    // cost anything overall.
    EXPECT_EQ(RscControl::GetCredits() + RscControl::GetParts() + RscControl::GetSupplies(), 30);
}

// Plays each reward once: four for a target taken alive, with k from 4 to 7, and three for a
// killed one, with k from 3 to 5. The reward is ten times k, so k = 4 pays 40.
TEST_F(RaiderHuntTest, ATargetBroughtInAlivePaysFortyToSeventyAKilledOneThirtyToFifty) {
    struct Case {
        bool alive;
        int k;
    };
    std::vector<Case> cases;
    for (int k = 4; k <= 7; ++k) cases.push_back({true, k});
    for (int k = 3; k <= 5; ++k) cases.push_back({false, k});
    auto hunt = Make<ENC_RaiderHunt>();
    std::set<int> alive, killed;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.alive) + " " + std::to_string(c.k));
        // Emptied for each case, so that the credits at the end are the reward alone.
        Stock(0, 0, 0);
        // Whether the target lives is drawn when the won battle is reported, so this has to come
        // before Report.
        ArrangeDraws({c.alive ? ValueIn(0.0f, 0.45f) : ValueIn(0.55f, 1.0f)});
        Report(*hunt, 0);
        EXPECT_THAT(Pages(),
                    ElementsAre(c.alive ? "Losing the means to fight back. The target quickly "
                                          "surrender. This local security should be very pleased "
                                          "about this."
                                        : "Despite losing the battle, the target refuse to "
                                          "surrender. Your team were forced to return fire, "
                                          "eliminate the target in the process."));
        // The amount is drawn on leaving the first page, so it is arranged only now. The upper
        // bounds 8 and 6 are exclusive, which makes 7 and 5 the largest draws.
        ArrangeDraws({c.alive ? IntIs(4, 8, c.k) : IntIs(3, 6, c.k)});
        walker.Continue();
        const int reward = 10 * c.k;
        EXPECT_THAT(Pages(),
                    ElementsAre(c.alive ? "We are pleased to learn your success. You have exceed "
                                          "all expetaction by bringing the target in alive."
                                        : "We are gald that you were able to get the task done. "
                                          "You have done us a great service.",
                                "Please accept this credits our token of gratitude. We bid you "
                                "good luck in your travel.\n\nYou have received " +
                                    std::to_string(reward) + "credits"));
        EXPECT_EQ(Icon(), PortraitDB::GetHQ());
        EXPECT_EQ(IconPos(), 1);
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
        EXPECT_EQ(RscControl::GetCredits(), reward);
        (c.alive ? alive : killed).insert(reward);
    }
    // The sets gather what was paid in the loop and show that the two ranges overlap at 40 and 50.
    EXPECT_EQ(alive, (std::set<int>{40, 50, 60, 70}));
    EXPECT_EQ(killed, (std::set<int>{30, 40, 50}));

    // A lost battle goes through two short nodes and ends, with no mention of a reward.
    Report(*hunt, 1);
    EXPECT_THAT(Pages(), ElementsAre("The target got away. You were forced to report back with the "
                                     "bad news"));
    walker.Continue();
    EXPECT_THAT(Pages(), ElementsAre("That's dissapointing. Still we thank you for trying."));
    EXPECT_EQ(Icon(), PortraitDB::GetHQ());
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
}

}  // namespace
}  // namespace Korvane

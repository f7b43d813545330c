// The smuggler den: its three reactions to blackmail, bribes of 50 to 100 credits in tens or
// items, and the choices that leave without a change.
#include "core/RewardGenerator.h"
#include "core/RscControl.h"
#include "retired/encounters/ENC_POI_Smuggler.h"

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

// Drives one den from its opening page to the reaction that follows the blackmail. The tests fix
// or sample the draws behind that reaction, then read the page it shows and leave it through the
// walker.
class SmugglerDenTest : public RetiredTest {
protected:
    // Stops with the reaction page still unread, so the caller's next Pages() returns that page
    // alone. It returns void because the ASSERT macros need that, and a failed one ends this
    // helper but not the test that called it.
    void Blackmail(ENC_POI_Smuggler& den, const std::vector<Draw>& draws) {
        Play(den);
        EXPECT_THAT(Pages(), ElementsAre("You have found a smuggler's den. The smugglers are "
                                         "friendly and attempt to sell you some of their illegal "
                                         "goods."));
        ASSERT_THAT(walker.Labels(),
                    ElementsAre("Take a look", "Blackmail the operation", "Not interested"));
        // Arranged after the opening page and just before the pick, so that the first draw is the
        // one that chooses the reaction: 0 attacks, 1 flees, 2 pays.
        ArrangeDraws(draws);
        ASSERT_TRUE(walker.Pick("Blackmail the operation"));
    }
    static constexpr const char* took =
        "They offer your a bribe to keep the operation secret. You took it.\n\n";
};

TEST_F(SmugglerDenTest, TheyAttackFleeOrPayInCreditsOrItems) {
    auto den = Make<ENC_POI_Smuggler>(40);
    EXPECT_FALSE(den->eLocation);
    EXPECT_FALSE(den->eInterest);
    Stock(0, 0, 0);
    Blackmail(*den, {IntIs(0, 3, 0)});
    EXPECT_EQ(ENC_POI_Smuggler::count, 1);
    EXPECT_THAT(Pages(), ElementsAre("They turn hostile and start attacking!"));
    walker.Continue();  // no battle is started
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_FALSE(MainControl::IsInBattle());

    Blackmail(*den, {IntIs(0, 3, 1)});
    EXPECT_THAT(Pages(), ElementsAre("The smugglers scrambles. They took off before you can do "
                                     "anything."));
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_EQ(RscControl::GetCredits(), 0);

    // The value after the reaction splits the bribe: the lower half pays credits, the upper half
    // items. The range starts at 0.55, and the credit test's ends at 0.45, to keep clear of the
    // middle.
    Blackmail(*den, {IntIs(0, 3, 2), ValueIn(0.55f, 1.0f)});
    EXPECT_THAT(Pages(), ElementsAre(std::string(took) + "You have gained following item."));
    EXPECT_TRUE(walker.Node()->showReward);
    const auto& items = RewardGenerator::GetRewardItemList();
    EXPECT_GE(items.size(), 1u);
    EXPECT_LE(items.size(), 2u);
    for (const auto& item : items) {
        EXPECT_NE(item.rewardType, 0) << "no mech";
        EXPECT_FALSE(item.isSchematic);
    }
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_EQ(RscControl::GetCredits(), 0);
}

// The third draw k runs from 5 to 10 and the bribe is ten times k: k = 7 shows 70 credits, leaves
// the stock at 0 while the page is open, and brings it to 70 on Continue.
TEST_F(SmugglerDenTest, ACreditBribeIsFiftyToAHundredInTens) {
    auto den = Make<ENC_POI_Smuggler>();
    std::set<int> bribes;
    for (int k = 5; k <= 10; ++k) {
        Stock(0, 0, 0);
        Blackmail(*den, {IntIs(0, 3, 2), ValueIn(0.0f, 0.45f), IntIs(5, 11, k)});
        EXPECT_THAT(Pages(), ElementsAre(took + std::string("You have gained ") +
                                         std::to_string(10 * k) + " credits"));
        EXPECT_EQ(RscControl::GetCredits(), 0) << "paid when the page is left";
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
        bribes.insert(RscControl::GetCredits());
    }
    EXPECT_EQ(bribes, (std::set<int>{50, 60, 70, 80, 90, 100}));
}

// Of 600 seeded runs about 200 should attack, 200 flee, and the remaining third split into 100
// credit and 100 item bribes. The margins of 45 and 35 are just under four standard deviations,
// and the fixed seeds repeat the same draws each time the test runs.
TEST_F(SmugglerDenTest, EachReactionComesAboutAThirdOfTheTime) {
    auto den = Make<ENC_POI_Smuggler>();
    std::vector<int> seen(4, 0);
    const int runs = 600;
    for (int seed = 0; seed < runs; ++seed) {
        engine::Random::InitState(seed);
        Play(*den);
        Pages();
        walker.Pick("Blackmail the operation");
        const std::string page = Pages().at(0);
        if (page == "They turn hostile and start attacking!") ++seen[0];
        if (page.rfind("The smugglers scrambles.", 0) == 0) ++seen[1];
        if (page.find("credits") != std::string::npos) ++seen[2];
        if (page.find("following item.") != std::string::npos) ++seen[3];
        walker.PutAway();
    }
    EXPECT_NEAR(seen[0], runs / 3, 45);
    EXPECT_NEAR(seen[1], runs / 3, 45);
    EXPECT_NEAR(seen[2], runs / 6, 35);
    EXPECT_NEAR(seen[3], runs / 6, 35);
}

TEST_F(SmugglerDenTest, LookingAndLeavingChangeNothing) {
    auto den = Make<ENC_POI_Smuggler>();
    for (const char* choice : {"Take a look", "Not interested"}) {
        Stock(10, 10, 10);
        Play(*den);
        Pages();
        ASSERT_TRUE(walker.Pick(choice));
        EXPECT_FALSE(walker.IsOpen());
        EXPECT_EQ(RscControl::GetCredits() + RscControl::GetParts() + RscControl::GetSupplies(),
                  30);
    }
    // The den starts no battle itself, so its result pages are reached by reporting a result
    // directly: 0 for a win, 1 for the other outcome.
    Report(*den, 0);
    EXPECT_THAT(Pages(), ElementsAre("You defeated the aggressors. Unfortunately the rest of the "
                                     "smuggler has ran off during the battle."));
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
    Report(*den, 1);
    EXPECT_EQ(Pages().size(), 1u);
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
}

}  // namespace
}  // namespace Korvane

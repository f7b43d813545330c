// The mech-upgrade offer's availability and price, and the power-core bid: its gate at 50
// credits, its odds by the logistic officer's skill, the boost lines and the page's speaker.
#include "core/KVCrew.h"
#include "core/KVCrewManager.h"
#include "core/MainControl.h"
#include "core/RscControl.h"
#include "core/_CrewAssignment.h"
#include "encounters/PortraitDB.h"
#include "retired/encounters/ENC_BoostBattle.h"
#include "retired/encounters/ENC_Rand_UpgradeMech.h"

#include "platform/Log.h"

#include "retired/encounters/RetiredFixture.h"
#include "support/ArrangedDraws.h"

#include <gmock/gmock.h>

#include <set>
#include <string>
#include <vector>

namespace Korvane {
namespace {

using namespace Korvane::testing;
using C = KVCrewManager;
using ::testing::ElementsAre;

// Checks when two engineering offers are available, what they cost and how the power-core bid
// turns out. Crew sets the people the offers look at, Stock sets the credits, and Bid opens the
// offer and accepts it with both of its draws fixed. The order matters: crew and credits are set
// before the offer is opened, and the draws are arranged after that, just before the pick. The
// outcome is then read from the page, its portrait and the credits left.
class EngineeringOffersTest : public RetiredTest {
protected:
    // A crew of three: an engineer when asked, and a logistic officer of this skill when asked.
    static std::shared_ptr<KVCrew> Crew(bool engineer, int logistic = -1) {
        // The engineer is crew member 0 and the officer is member 1, so the two roles never fall
        // on one person.
        CrewOf(3);
        if (engineer) C::AssignCrew(C::GetCrew(0), _CrewAssignment::Engineering, 1, false);
        // A skill of 0 is a real officer, so a negative value stands for none, and the result is
        // then null.
        if (logistic < 0) return nullptr;
        const auto officer = C::GetCrew(1);
        officer->logistic = logistic;
        C::AssignAsLogisticOfficer(officer);
        return officer;
    }
    // The bid made with the weighted pick's draw at this share of its range.
    void Bid(ENC_BoostBattle& offer, float u) {
        Play(offer);
        Pages();
        // The first draw decides the bid and the second the kind of boost. The kind is held at 0
        // here, which gives the damage line.
        ArrangeDraws({ValueNear(u), IntIs(0, 3, 0)});
        ASSERT_TRUE(walker.Pick("Go ahead (cost 50 credits)"));
    }
    // Only the part shared by all won bids. The boost line follows it, so tests either append that
    // line or compare the beginning.
    static constexpr const char* won =
        "We manage to secure the power cores. They will be installed to the mech and ready by "
        "next deployment. Engineering estimated that they would last for 3 deployment before they "
        "are depleted.";
};

TEST_F(EngineeringOffersTest, NeitherOfferWithoutAnEngineerAndTheUpgradeOnlyBelowTheStage) {
    auto upgrade = Make<ENC_Rand_UpgradeMech>();
    auto boost = Make<ENC_BoostBattle>();
    EXPECT_TRUE(upgrade->eRandom);
    EXPECT_FALSE(boost->eRandom);
    Crew(false);
    ASSERT_EQ(C::GetEngineeringCount(), 0);
    EXPECT_FALSE(upgrade->CheckAvailability());
    EXPECT_FALSE(boost->CheckAvailability());
    Crew(true);
    ASSERT_GT(C::GetEngineeringCount(), 0);
    // The count of 1 set below means "as often as the stage" only while the stage is 1, so a
    // different starting stage stops the test here.
    ASSERT_EQ(MainControl::GetProgressStage(false), 1);
    EXPECT_TRUE(upgrade->CheckAvailability());
    EXPECT_TRUE(boost->CheckAvailability());
    upgrade->SetCount(1);  // launched as often as the stage
    EXPECT_FALSE(upgrade->CheckAvailability());
    // Five launches at stage 1 do not close the boost offer: unlike the upgrade, it has no such
    // limit.
    boost->SetCount(5);
    EXPECT_TRUE(boost->CheckAvailability());
}

TEST_F(EngineeringOffersTest, TheUpgradePriceIsFortyOrSixtyPerEarlierLaunchAndItHasNoPage) {
    auto upgrade = Make<ENC_Rand_UpgradeMech>();
    // The price is 40 or 60 times the launch count, so with no launch yet it is 0 whichever rate
    // is drawn.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(upgrade->GetCost(), 0);
    upgrade->SetCount(2);
    std::set<int> costs;
    // With a count of 2 the price is 2 x 40 = 80 or 2 x 60 = 120. Sixty calls give both rates
    // ample chance to turn up, and the set drops the repeats.
    for (int i = 0; i < 60; ++i) costs.insert(upgrade->GetCost());
    EXPECT_EQ(costs, (std::set<int>{80, 120}));
    // Taken before the call, so that lines logged earlier do not matter and exactly one new line
    // is expected.
    const int logged = CountLog(engine::LogLevel::Info, "GetFirstNode should have been override");
    EXPECT_EQ(upgrade->GetFirstNode(""), nullptr);
    EXPECT_EQ(CountLog(engine::LogLevel::Info, "GetFirstNode should have been override"),
              logged + 1);
}

TEST_F(EngineeringOffersTest, TheBidIsMadeFromFiftyCreditsAndAWonBidSpendsThem) {
    auto boost = Make<ENC_BoostBattle>(3);
    Crew(true, 0);
    Stock(49, 0, 0);
    Play(*boost);
    // Opening the offer counts as a launch, even though this one cannot be afforded and is put
    // away.
    EXPECT_EQ(ENC_BoostBattle::count, 1);
    ASSERT_EQ(Pages().size(), 1u);
    ASSERT_THAT(walker.Labels(),
                ElementsAre("Go ahead (cost 50 credits)", "We can't spare the credits"));
    EXPECT_FALSE(walker.Enabled("Go ahead (cost 50 credits)"));
    EXPECT_TRUE(walker.Enabled("We can't spare the credits"));
    walker.PutAway();

    Stock(50, 0, 0);
    // A draw of 0.1 lies well below the even odds of a skill of 0, so the bid is won and 50 - 50
    // leaves no credits.
    Bid(*boost, 0.1f);
    EXPECT_EQ(ENC_BoostBattle::count, 2);
    EXPECT_THAT(Pages(), ElementsAre(std::string(won) +
                                     "\n\n\nAll of your mechs damage has been increased by 2."));
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_EQ(RscControl::GetCredits(), 0);

    Stock(80, 0, 0);
    Play(*boost);
    Pages();
    ASSERT_TRUE(walker.Pick("We can't spare the credits"));
    EXPECT_THAT(Pages(), ElementsAre("Understood. Maybe next time then."));
    walker.Continue();
    EXPECT_EQ(RscControl::GetCredits(), 80);
}

// The odds [1 + L / 200, 1]: the bid is won while the draw falls in the first weight's share,
// a half at L = 0 and 0.6 at L = 100. A lost bid costs nothing.
TEST_F(EngineeringOffersTest, TheBidIsWonHalfTheTimeAtNoSkillAndSixInTenAtAHundred) {
    struct Case {
        int logistic;
        float u;
        bool won;
    };
    // Each skill is tried just below and just above its limit. For a skill of 50 the first weight
    // is 1 + 50 / 200 = 1.25, and 1.25 / 2.25 is about 0.5556, which lies between 0.5545 and
    // 0.5565.
    const std::vector<Case> cases = {
        {0, 0.49f, true},    {0, 0.51f, false},   {100, 0.59f, true},
        {100, 0.61f, false}, {50, 0.5545f, true}, {50, 0.5565f, false},  // 1.25 / 2.25
    };
    auto boost = Make<ENC_BoostBattle>();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.logistic) + " at " + std::to_string(c.u));
        const auto officer = Crew(true, c.logistic);
        Stock(100, 0, 0);
        Bid(*boost, c.u);
        const auto pages = Pages();
        ASSERT_EQ(pages.size(), 1u);
        // The officer speaks on won and lost pages alike, so the portrait is compared before the
        // outcome is looked at.
        EXPECT_EQ(Icon(), officer->icon);
        if (c.won) {
            EXPECT_THAT(pages[0], ::testing::StartsWith(won));
        } else {
            EXPECT_EQ(pages[0], "I'm afraid we have lost the bid.");
        }
        walker.Continue();
        EXPECT_EQ(RscControl::GetCredits(), c.won ? 50 : 100);
    }
}

TEST_F(EngineeringOffersTest, EachBoostKindHasItsLineAndNoMechChanges) {
    const std::vector<std::string> lines = {
        "\n\n\nAll of your mechs damage has been increased by 2.",
        "\n\n\nAll of your mechs attack has been increased by 10.",
        "\n\n\nAll of your mechs defence has been increased by 10."};
    auto boost = Make<ENC_BoostBattle>();
    Crew(true, 0);
    for (int kind = 0; kind < 3; ++kind) {
        // Each win spends the 50 credits, so they are given back before the next kind.
        Stock(50, 0, 0);
        Play(*boost);
        Pages();
        // The draws are arranged here and not through Bid, because Bid holds the kind at 0.
        ArrangeDraws({ValueNear(0.1f), IntIs(0, 3, kind)});
        ASSERT_TRUE(walker.Pick("Go ahead (cost 50 credits)"));
        EXPECT_THAT(Pages(), ElementsAre(std::string(won) + lines[static_cast<std::size_t>(kind)]));
        walker.Continue();
    }
}

// Without a logistic officer the pages show the liaison and the bid counts a skill of 0.
TEST_F(EngineeringOffersTest, WithoutALogisticOfficerTheLiaisonSpeaksAndTheBidIsEven) {
    auto boost = Make<ENC_BoostBattle>();
    Crew(true);
    ASSERT_EQ(C::GetOfficerLogistic(), nullptr);
    Stock(50, 0, 0);
    // The lost bid costs nothing, so the same 50 credits pay for the second bid. 0.51 and 0.49 lie
    // on either side of one half, the odds of a skill of 0.
    Bid(*boost, 0.51f);
    EXPECT_THAT(Pages(), ElementsAre("I'm afraid we have lost the bid."));
    EXPECT_EQ(Icon(), PortraitDB::GetLiasion());
    EXPECT_EQ(IconPos(), 0);
    walker.Continue();
    Bid(*boost, 0.49f);
    EXPECT_THAT(Pages()[0], ::testing::StartsWith(won));
    EXPECT_EQ(Icon(), PortraitDB::GetLiasion());
    walker.Continue();
    EXPECT_EQ(RscControl::GetCredits(), 0);
}

}  // namespace
}  // namespace Korvane

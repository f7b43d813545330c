// The ship wreckage: the ambush behind fresh-looking wrecks (0.75 x 0.5), the six finds, the
// survivor drawn from the crew and marked a spy unless the director would plant one, the
// battle pages, and the empty crew.
#include "core/KVCrewManager.h"
#include "core/RewardGenerator.h"
#include "core/RscControl.h"
#include "encounters/EncManager.h"
#include "presentation/UIText.h"
#include "retired/encounters/ENC_POI_Wreckage.h"

#include "retired/encounters/RetiredFixture.h"
#include "support/ArrangedDraws.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace Korvane {
namespace {

using namespace Korvane::testing;
using C = KVCrewManager;
using Korvane_UI::UIText;
using ::testing::ElementsAre;

// Plays the wreckage with its draws fixed in stages: the risk when the first page is made, the
// ambush and the find when salvage is picked, and the trap's kind when the ambush page is left.
class WreckageTest : public RetiredTest {
protected:
    // The first page with the risk drawn at v; the salvage with these draws.
    std::string Salvage(ENC_POI_Wreckage& wrecks, float v, const std::vector<Draw>& draws) {
        // Drawn during Play, so it must be arranged before it; below 0.75 the wrecks look fresh.
        ArrangeDraws({ValueNear(v)});
        Play(wrecks);
        const auto first = Pages();
        // EXPECT rather than ASSERT, because a function that returns a value cannot use the ASSERT
        // macros; the empty check in the return covers a first page that is absent.
        EXPECT_EQ(first.size(), 1u);
        EXPECT_THAT(walker.Labels(), ElementsAre("Salvage what we can", "Leave it be"));
        ArrangeDraws(draws);
        EXPECT_TRUE(walker.Pick("Salvage what we can"));
        return first.empty() ? "" : first[0];
    }
    static constexpr const char* fresh =
        "You have come across a group of ship wreckages.\n\nThey look pretty recent and are still "
        "in relatively good order. The would certainly make a decent salvage.";
    static constexpr const char* old =
        "You have come across a group of ship wreckages.\n\nYour crew could probably salvage "
        "something from it.";
    // The page gives no hint of the ambush; the trap shows only when the player continues, so the
    // tests recognise the branch by this text.
    static constexpr const char* ambush =
        "You send in a salvage team, hoping to salvage something useful from the wreckage";
};

// The risk must lie below 0.75 and then r above 0.5, which gives 0.75 x 0.5 = 0.375 of all
// salvages. The cases bracket the first limit with 0.74 and 0.76 and the second with 0.4 and 0.6;
// for old wrecks r plays no part.
TEST_F(WreckageTest, OnlyFreshWrecksHideAnAmbushAndThenHalfOfTheTime) {
    struct Case {
        float v, r;
        bool fresh, ambush;
    };
    const std::vector<Case> cases = {
        {0.1f, 0.6f, true, true},    {0.74f, 0.9f, true, true},   {0.1f, 0.4f, true, false},
        {0.76f, 0.9f, false, false}, {0.99f, 0.1f, false, false},
    };
    auto wrecks = Make<ENC_POI_Wreckage>();
    EXPECT_TRUE(wrecks->eInterest);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.v) + ", " + std::to_string(c.r));
        // Fresh wrecks draw r first; the find is then nothing (4).
        std::vector<Draw> draws;
        // Old wrecks skip this draw, so adding it for them would push the find and its text one
        // place back.
        if (c.fresh) draws.push_back(ValueNear(c.r));
        draws.push_back(IntIs(0, 6, 4));
        draws.push_back(IntIs(0, 3, 2));
        EXPECT_EQ(Salvage(*wrecks, c.v, draws), c.fresh ? fresh : old);
        const auto pages = Pages();
        ASSERT_EQ(pages.size(), 1u);
        if (c.ambush) {
            EXPECT_EQ(pages[0], ambush);
            // The trap's wording has a draw of its own, made on Continue: 0.2 brings drones here
            // and 0.7 the squadron further down.
            ArrangeDraws({ValueNear(0.2f)});
            walker.Continue();
            EXPECT_THAT(Pages(), ElementsAre("As your crew aproach the wreckages, suddenly scanner "
                                             "picks up active weapon signature.\n\nBefore you know "
                                             "it, a swarm of drones appear from the wreckage all "
                                             "gun blazing. You have walk into a trap!\n\n\nPrepare "
                                             "for battle"));
            walker.Continue();  // no battle is started
            EXPECT_FALSE(MainControl::IsInBattle());
        } else {
            EXPECT_EQ(pages[0], "After some searching, your team have found nothing useful.");
            // Holds for fresh wrecks with r = 0.4 as well, so a fresh look alone does not leave
            // the flag set once salvage is picked.
            EXPECT_FALSE(wrecks->highRisk);
            walker.Continue();
        }
        EXPECT_FALSE(walker.IsOpen());
    }
    // The other squadron.
    Salvage(*wrecks, 0.1f, {ValueNear(0.9f)});
    Pages();
    ArrangeDraws({ValueNear(0.7f)});
    walker.Continue();
    EXPECT_THAT(Pages()[0], ::testing::HasSubstr("\n\nNext thing you know, a squadron of hostile "
                                                 "units appear from the wreckage and start "
                                                 "attacking. You have walk into a trap!"));
}

// Expects 800 x 3 / 8 = 300 ambushes from unarranged draws, give or take 55, which is about four
// standard deviations.
TEST_F(WreckageTest, AnAmbushFollowsASalvageAboutThreeTimesInEight) {
    auto wrecks = Make<ENC_POI_Wreckage>();
    int ambushes = 0;
    const int runs = 800;
    for (int seed = 0; seed < runs; ++seed) {
        engine::Random::InitState(seed);
        // Rebuilt for each seed, because a find of the survivor can mark a member as a spy and so
        // change the crew for the next run.
        CrewOf(2);
        Play(*wrecks);
        Pages();
        walker.Pick("Salvage what we can");
        if (Pages().at(0) == ambush) ++ambushes;
        walker.PutAway();
    }
    EXPECT_NEAR(ambushes, runs * 3 / 8, 55);
}

TEST_F(WreckageTest, EachFindHasItsPageAndGain) {
    auto wrecks = Make<ENC_POI_Wreckage>();
    // For finds 0 and 1 the amount is the quantity gained, from 4 to 10; for 4 and 5 it selects
    // one of three texts for an empty search and nothing is gained.
    struct Case {
        int find, amount;
        std::string page;
        int parts, supplies;
    };
    const std::vector<Case> cases = {
        {0, 4,
         "You send in a salvage team and manage to salvage something from it.\n\n\nYou have "
         "gained " +
             UIText::WrapTextGain("4 parts") + ".",
         4, 0},
        {0, 10,
         "You send in a salvage team and manage to salvage something from it.\n\n\nYou have "
         "gained " +
             UIText::WrapTextGain("10 parts") + ".",
         10, 0},
        {1, 7,
         "You send in a salvage team and manage to find some usable supplies.\n\n\nYou have "
         "gained " +
             UIText::WrapTextGain("7 supplies") + ".",
         0, 7},
        {5, 2, "After some searching, your team have found nothing useful.", 0, 0},
        {4, 1,
         "Upon closer inspection, there's nothing valuable at all. Your team leave the site empty "
         "handed",
         0, 0},
        {4, 0,
         "You send in a salvage team.\n\nDespite their best effort, they didn't manage to find "
         "anything useful",
         0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        Stock(0, 0, 0);
        const bool nothing = c.find >= 4;
        // A risk of 0.9 makes the wrecks old, so there is no ambush draw and the find comes first.
        Salvage(*wrecks, 0.9f,
                {IntIs(0, 6, c.find), nothing ? IntIs(0, 3, c.amount) : IntIs(4, 11, c.amount)});
        EXPECT_THAT(Pages(), ElementsAre(c.page));
        // The pages without a gain are marked as end nodes, while those for parts and supplies are
        // not.
        EXPECT_EQ(walker.Node()->encEndNode, nothing);
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
        EXPECT_EQ(RscControl::GetParts(), c.parts);
        EXPECT_EQ(RscControl::GetSupplies(), c.supplies);
    }
    // The items themselves are not arranged, so the list is only required to hold something.
    Salvage(*wrecks, 0.9f, {IntIs(0, 6, 2)});
    EXPECT_THAT(Pages(), ElementsAre("You send in a salvage team and manage to salvage something "
                                     "from it.\n\n\nYou found some useful item."));
    EXPECT_TRUE(walker.Node()->showReward);
    EXPECT_FALSE(RewardGenerator::GetRewardItemList().empty());
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
    // Leaving the wrecks.
    Stock(3, 3, 3);
    Play(*wrecks);
    Pages();
    ASSERT_TRUE(walker.Pick("Leave it be"));
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_EQ(RscControl::GetCredits() + RscControl::GetParts() + RscControl::GetSupplies(), 9);
}

// The survivor is a member of the present crew; the director's answer on planting a spy is
// taken as it stands: the member is marked when it answers no. Accepting adds nobody.
TEST_F(WreckageTest, TheSurvivorIsACrewMemberMarkedASpyWhenNoSpyMayBePlanted) {
    auto wrecks = Make<ENC_POI_Wreckage>();
    // Each answer of the director is paired with one choice: the marked member is accepted and the
    // unmarked one rejected.
    for (const bool mayPlant : {false, true}) {
        SCOPED_TRACE(mayPlant);
        CrewOf(3);
        const auto survivor = C::GetCrew(1);
        // The survivor's draw, then the director's chance of 0.2.
        Salvage(
            *wrecks, 0.9f,
            {IntIs(0, 6, 3), IntIs(0, 3, 1), mayPlant ? ValueIn(0.0f, 0.1f) : ValueIn(0.3f, 1.0f)});
        EXPECT_THAT(Pages(), ElementsAre(std::string("Your team didn't come across anything "
                                                     "useful. However they did find a lone "
                                                     "survivor.\n\n") +
                                         (survivor->sex == 0 ? "He" : "She") +
                                         " has requested to join your crew."));
        // Checked before a choice is made: the mark is set by the time the offer appears, so it
        // does not depend on accepting or rejecting.
        EXPECT_EQ(survivor->spy, !mayPlant);
        ASSERT_THAT(walker.Labels(), ElementsAre("Accept offer", "Reject  offer"));
        ASSERT_TRUE(walker.Pick(mayPlant ? "Reject  offer" : "Accept offer"));
        EXPECT_THAT(
            Pages(),
            ElementsAre(mayPlant ? "You leave the survivor with some survival kit and "
                                   "leave the scene."
                                 : survivor->name + " has joined the crew and awaiting a role "
                                                    "assignment."));
        EXPECT_TRUE(walker.Node()->encEndNode);
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
        // The survivor was already one of the three, so the count stays the same either way.
        EXPECT_EQ(C::GetCrewCount(), 3);
    }
    // With a spy aboard the director never plants another, so the survivor is marked too.
    CrewOf(3);
    C::GetCrew(0)->spy = true;
    // No value follows the survivor's draw here, since the spy at position 0 settles the
    // director's answer without the chance of 0.2.
    Salvage(*wrecks, 0.9f, {IntIs(0, 6, 3), IntIs(0, 3, 2)});
    EXPECT_TRUE(C::GetCrew(2)->spy);
}

// With nobody to draw from, the page drops the sentence about joining and offers no choice, and
// the draw for a member is not arranged.
TEST_F(WreckageTest, WithNoCrewTheSurvivorPageEndsWithoutAnOffer) {
    auto wrecks = Make<ENC_POI_Wreckage>();
    CrewOf(0);
    Salvage(*wrecks, 0.9f, {IntIs(0, 6, 3)});
    EXPECT_THAT(Pages(), ElementsAre("Your team didn't come across anything useful. However they "
                                     "did find a lone survivor."));
    EXPECT_TRUE(walker.Choices().empty());
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_EQ(C::GetCrewCount(), 0);
}

// The first draw picks the kind and the second the size. Parts and supplies take it as it is, from
// 4 to 10; credits take five times a draw from 4 to 7, so 4 gives 20 and 7 gives 35.
TEST_F(WreckageTest, AWonAmbushSalvagesPartsSuppliesOrCredits) {
    auto wrecks = Make<ENC_POI_Wreckage>();
    struct Case {
        int kind, draw;
        std::string gain;
        int credits, parts, supplies;
    };
    const std::vector<Case> cases = {
        {0, 4, "4 parts", 0, 4, 0},     {0, 10, "10 parts", 0, 10, 0},
        {1, 6, "6 supplies", 0, 0, 6},  {2, 4, "20 credits", 20, 0, 0},
        {2, 7, "35 credits", 35, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gain);
        Stock(0, 0, 0);
        // Set before Report, because the gain is already written on the second page.
        ArrangeDraws(
            {IntIs(0, 3, c.kind), c.kind == 2 ? IntIs(4, 8, c.draw) : IntIs(4, 11, c.draw)});
        Report(*wrecks, 0);
        EXPECT_THAT(Pages(),
                    ElementsAre("You manage to destroy all of the ambusher, whoever they are and "
                                "whatever their intention. There's no way to tell now.",
                                "After a quick round of salvages, your crew manage to gather "
                                "something useful.\n\nYou have gain " +
                                    UIText::WrapTextGain(c.gain) + "."));
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
        EXPECT_EQ(RscControl::GetCredits(), c.credits);
        EXPECT_EQ(RscControl::GetParts(), c.parts);
        EXPECT_EQ(RscControl::GetSupplies(), c.supplies);
    }
    Report(*wrecks, 1);
    EXPECT_THAT(Pages(), ElementsAre("Having lost the battle, you make a quick retreat"));
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
}

}  // namespace
}  // namespace Korvane

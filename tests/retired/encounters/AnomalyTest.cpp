// The anomaly: the branch drawn with the first page, the wormhole's pages, its outcome weights
// from the parts and supplies in stock (capped from 9, nothing at 3 or fewer, negative below,
// as the weighted pick sums them), the ping, the port in sectors of one and of many locations,
// the crew member scanning the phenomenon, the cargo cache and the empty crew.
#include "core/KVCrewManager.h"
#include "core/RewardGenerator.h"
#include "core/RscControl.h"
#include "presentation/UIText.h"
#include "retired/encounters/ENC_POI_Anomaly.h"
#include "starmap/SMControl.h"

#include "platform/Object.h"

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
using Korvane_UI::UIText;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Investigate plays the first page on a chosen branch: 0 is the wormhole, 1 the phenomenon to
// scan, 2 the cargo cache. Pinged and Unping read and clear the map's indicator, so a test can
// tell at which step a ping was made.
class AnomalyTest : public RetiredTest {
protected:
    void Investigate(ENC_POI_Anomaly& anomaly, int branch) {
        // The branch is drawn as the first page is made, not when the answer is picked, so the
        // draw has to be arranged before Play.
        ArrangeDraws({IntIs(0, 3, branch)});
        Play(anomaly);
        EXPECT_THAT(Pages(), ElementsAre("Scanner has pick up an strange anomaly. It could be "
                                         "something worth investigating."));
        ASSERT_THAT(walker.Labels(), ElementsAre("Investigate", "Ignore it"));
        ASSERT_TRUE(walker.Pick("Investigate"));
    }
    // A missing map or indicator counts as not pinged, so a test expecting a ping fails cleanly
    // instead of following a null pointer.
    static bool Pinged() {
        const SMControl* map = SMControl::GetInstance();
        return map && map->pingIndicator && map->pingIndicator->ActiveSelf();
    }
    static void Unping() {
        if (SMControl* map = SMControl::GetInstance(); map && map->pingIndicator)
            map->pingIndicator->SetActive(false);
    }
    // Every outcome page of the wormhole starts with this text. An outcome that adds nothing
    // leaves it standing alone, which is how the tests recognise that case.
    static constexpr const char* b =
        "By the time you recover, you found that the ship has been thrown off course by a great "
        "distance.";
};

TEST_F(AnomalyTest, TheWormholeThrowsTheShipToAnotherLocationAndPingsIt) {
    SectorBuilt();
    ASSERT_GE(SMControl::GetLocationCount(), 2);
    // With at least two locations and the ship at index 1, index 0 is sure to exist and to be
    // somewhere else.
    SMControl::GetInstance()->currentLocationIndex = 1;
    auto anomaly = Make<ENC_POI_Anomaly>(30);
    EXPECT_TRUE(anomaly->eInterest);
    // 20 parts and 20 supplies give the weights 1, 1.5, 1.5 and 0.25, total 4.25. The share 0.1
    // drawn later lands at 0.425, below the first weight, so nothing is lost.
    Stock(0, 20, 20);
    Investigate(*anomaly, 0);
    EXPECT_EQ(ENC_POI_Anomaly::count, 1);
    ASSERT_EQ(Pages().size(), 1u);
    walker.Continue();
    EXPECT_THAT(Pages(), ElementsAre("Suddenly the ship shake violently and you have lost control "
                                     "of all navigation.\n\nYou have accidentally stumble into a "
                                     "wormhole!"));
    walker.Continue();
    EXPECT_THAT(Pages(), ElementsAre("Your crew can only watch hopelessly as the ship tumble "
                                     "through the whole ordeal"));
    // Cleared before the port, so the indicator found lit at the end must come from this wormhole.
    Unping();
    // The first location drawn is the ship's own, so the port draws again.
    const int n = SMControl::GetLocationCount();
    // One Continue uses all three draws: the rejected location, the accepted one, then the
    // outcome. Arranging them after this step would be too late.
    ArrangeDraws({IntIs(0, n, 1), IntIs(0, n, 0), ValueNear(0.1f)});
    walker.Continue();
    EXPECT_EQ(SMControl::GetDestinationIndex(), 0);
    EXPECT_THAT(Pages(), ElementsAre(std::string(b) +
                                     "\n\nFortunately, nothing is lost or damaged. It could have "
                                     "easily been worse"));
    // The destination is already set at this point, but the ping waits until the outcome page is
    // left.
    EXPECT_FALSE(Pinged());
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_TRUE(Pinged());
    EXPECT_EQ(RscControl::GetParts(), 20);
}

TEST_F(AnomalyTest, InASectorOfOneLocationThePortDoesNothingAndTheOutcomeStillComes) {
    SectorBuilt();
    SMControl* map = SMControl::GetInstance();
    ASSERT_NE(map, nullptr);
    // With a single location there is no other to find, so a port that simply drew again until it
    // left the ship's own would not end.
    map->locationList.resize(1);
    map->currentLocationIndex = 0;
    // The value -1 is no location of the list, so any destination set by the port would be
    // noticed.
    map->destinationIndex = -1;
    auto anomaly = Make<ENC_POI_Anomaly>();
    Stock(0, 0, 0);
    Investigate(*anomaly, 0);
    Pages();
    walker.Continue();
    Pages();
    walker.Continue();
    Pages();
    walker.Continue();
    EXPECT_EQ(SMControl::GetDestinationIndex(), -1);
    ASSERT_TRUE(walker.IsOpen());
    EXPECT_EQ(Pages().size(), 1u);
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
}

// The weights [1, min(1.5, (parts - 3) / 4), min(1.5, (supplies - 3) / 4), 0.25], summed as they
// are, and the draw's share u of their total.
TEST_F(AnomalyTest, TheOutcomeWeightsFollowTheStock) {
    // A row gives the stock, the drawn share u and the expected outcome: 0 nothing lost, 1 parts,
    // 2 supplies, 3 a crew member.
    struct Case {
        int parts, supplies;
        float u;
        int outcome;  // -1: the weights sum to 0
    };
    // The share times the total is held against the running sums, and the pairs sit just either
    // side of a limit. For 3 of each, 0.79 of 1.25 is 0.99, below 1, while 0.81 gives 1.01 and
    // passes the two zero weights to the last outcome. For 9 of each, 0.58 of 4.25 is 2.47, under
    // the 2.5 where the parts loss ends, and 0.59 is 2.51, over it.
    const std::vector<Case> cases = {
        // 3 of each: [1, 0, 0, 0.25], total 1.25: no loss of parts or supplies at all.
        {3, 3, 0.79f, 0},
        {3, 3, 0.81f, 3},
        {3, 3, 1.0f, 3},
        // 9 of each: capped [1, 1.5, 1.5, 0.25], total 4.25.
        {9, 9, 0.23f, 0},
        {9, 9, 0.24f, 1},
        {9, 9, 0.58f, 1},
        {9, 9, 0.59f, 2},
        {9, 9, 0.94f, 2},
        {9, 9, 0.95f, 3},
        // 20 of each: still capped.
        {20, 20, 0.24f, 1},
        {20, 20, 0.95f, 3},
        // 7 parts (1.0), 3 supplies: [1, 1, 0, 0.25], total 2.25.
        {7, 3, 0.43f, 0},
        {7, 3, 0.88f, 1},
        {7, 3, 0.9f, 3},
        // 2 parts (-0.25), 9 supplies: sums 1, 0.75, 2.25, 2.5: the negative weight takes its
        // share off the supplies loss.
        {2, 9, 0.39f, 0},
        {2, 9, 0.41f, 2},
        {2, 9, 0.89f, 2},
        {2, 9, 0.91f, 3},
        // 9 parts, no supplies (-0.75): sums 1, 2.5, 1.75, 2: the last outcome is never reached.
        {9, 0, 0.49f, 0},
        {9, 0, 0.51f, 1},
        {9, 0, 1.0f, 1},
        // 0 parts and 1 supply: [1, -0.75, -0.5, 0.25] sums to 0.
        {0, 1, 0.5f, -1},
        {0, 0, 0.5f, -1},
    };
    // Somebody has to be aboard, or the crew outcome would have no member to name.
    CrewOf(3);
    auto anomaly = Make<ENC_POI_Anomaly>();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.parts) + " parts, " + std::to_string(c.supplies) +
                     " supplies at " + std::to_string(c.u));
        Stock(0, c.parts, c.supplies);
        // The outcome share comes first, then the size of a loss, then the member who goes
        // missing. One set serves every row, though an outcome needs at most one of the two later
        // draws. The narrow tolerance keeps shares that differ by 0.01 on their own side of a
        // limit.
        ArrangeDraws({ValueNear(c.u, 0.0001f), IntIs(5, 12, 6), IntIs(0, 3, 0)});
        // The outcome page is opened directly, which spares each row the earlier pages of the
        // wormhole.
        walker.Open(anomaly->Investigate_WormholeOutcome());
        const auto pages = Pages();
        ASSERT_EQ(pages.size(), 1u);
        switch (c.outcome) {
            case -1:
                // The whole page is compared here, not a part of it, to show that no outcome text
                // was added.
                EXPECT_EQ(pages[0], b);
                break;
            case 0:
                EXPECT_THAT(pages[0], HasSubstr("Fortunately, nothing is lost"));
                break;
            case 1:
                EXPECT_THAT(pages[0], HasSubstr("You have lost 6 parts."));
                break;
            case 2:
                EXPECT_THAT(pages[0], HasSubstr("You have lost 6 supplies."));
                break;
            case 3:
                EXPECT_THAT(pages[0], HasSubstr("has been reported to be missing."));
                break;
        }
        // Clearing the indicator while the page is open makes the check below about leaving the
        // page alone.
        Unping();
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
        EXPECT_EQ(Pinged(), c.outcome >= 0) << "every outcome but the empty one pings";
        // The loss is the arranged 6, so 9 parts become 3 and 7 become 1. The other outcomes leave
        // the parts as they were.
        EXPECT_EQ(RscControl::GetParts(), c.outcome == 1 ? c.parts - 6 : c.parts);
        EXPECT_EQ(RscControl::GetSupplies(), c.outcome == 2 ? c.supplies - 6 : c.supplies);
        // This outcome has just taken a member, and the next row again draws from a crew of three.
        if (c.outcome == 3) CrewOf(3);
    }
}

TEST_F(AnomalyTest, TheWormholeCanCostACrewMemberButNotOfAnEmptyCrew) {
    auto anomaly = Make<ENC_POI_Anomaly>();
    CrewOf(3);
    // Held before the event, because the name and sex are needed for the expected text and the
    // member is gone from the crew afterwards.
    const auto lost = C::GetCrew(1);
    Stock(0, 3, 3);  // [1, 0, 0, 0.25]
    // 0.9 of the total 1.25 is 1.125, past the first weight of 1, and the loss weights are 0, so
    // the crew outcome is reached. The second draw picks index 1, the member held above.
    ArrangeDraws({ValueNear(0.9f), IntIs(0, 3, 1)});
    walker.Open(anomaly->Investigate_WormholeOutcome());
    EXPECT_THAT(Pages(),
                ElementsAre(std::string(b) + "\n\nAfter a quick head count, " + lost->name +
                            " has been reported to be missing.A quick search reveals that " +
                            (lost->sex == 0 ? "He" : "She") +
                            " has been accidentally killed after during the impact"));
    // The member is still in the crew while the page is read and goes when it is left.
    EXPECT_TRUE(InCrew(lost));
    walker.Continue();
    EXPECT_FALSE(InCrew(lost));
    EXPECT_EQ(C::GetCrewCount(), 2);

    CrewOf(0);
    Unping();
    // The same share reaches the crew outcome again, but there is nobody to lose, so no member
    // draw is arranged.
    ArrangeDraws({ValueNear(0.9f)});
    walker.Open(anomaly->Investigate_WormholeOutcome());
    EXPECT_THAT(Pages(), ElementsAre(b));
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
    // The page looks like the one for no outcome at all, yet it pings: an outcome was picked, it
    // merely had nobody to take.
    EXPECT_TRUE(Pinged());
}

TEST_F(AnomalyTest, TheScanPaysLosesTheShuttleWithItsMemberOrJustShakes) {
    const std::string e1 =
        "As the shuttle gets closer to gets a scan. A sudden energy surge is errupt from the "
        "phenomenon, follow by a huge explosion. All sensor has gone mad and you lost all visual "
        "sighting.";
    const std::string e2 =
        "It's after a good while before things calm down and the whatever the phenomenon was, "
        "it's gone.";
    auto anomaly = Make<ENC_POI_Anomaly>();
    for (int result = 0; result < 3; ++result) {
        for (const int gain : {5, 8}) {
            // The gain matters for the paying result alone, so the other two run once, which makes
            // four passes in all.
            if (result > 0 && gain == 8) continue;
            SCOPED_TRACE(result);
            // The crew is filled anew on each pass because the lost shuttle takes its member with
            // it.
            CrewOf(3);
            Stock(0, 0, 0);
            Investigate(*anomaly, 1);
            ASSERT_EQ(Pages().size(), 1u);
            ASSERT_THAT(walker.Labels(),
                        ElementsAre("Send in a crew to take a scan", "Sounds risky (leave it)"));
            ASSERT_TRUE(walker.Pick("Send in a crew to take a scan"));
            EXPECT_THAT(Pages(), ElementsAre("Pick a crew."));
            walker.Pick(walker.Labels().at(0));
            // Kept here so that the name can be expected in the text, and the crew checked, after
            // the shuttle is gone.
            const auto member = Encounter::chosenCrew;
            ASSERT_NE(member, nullptr);
            EXPECT_THAT(Pages(),
                        ElementsAre("You send in shuttle to take a more detail scan.\n\n"));
            // The result is drawn on leaving the shuttle page, so these draws come after the
            // member has been picked. Credits are five times the gain: 5 gives 25 and 8 gives 40.
            ArrangeDraws({IntIs(0, 3, result), IntIs(5, 9, gain)});
            walker.Continue();
            const auto pages = Pages();
            if (result == 0) {
                EXPECT_THAT(
                    pages,
                    ElementsAre("The gamble has paid off. Your crew manages to collect a "
                                "great deal of data from a closer scan. This should be "
                                "useful to federation scientist.",
                                "After passing the data to federation. We have been given "
                                "some credits for our effort.\n\n\n\nYou have gain " +
                                    UIText::WrapTextGain(std::to_string(5 * gain) + " credits") +
                                    "."));
            } else if (result == 1) {
                // Both explosion results share their first two pages, and the third tells whether
                // the shuttle came back.
                EXPECT_THAT(pages, ElementsAre(e1, e2,
                                               "Fortunately the shuttle emerges unharm.\n\nYou "
                                               "regroup and leave the site."));
            } else {
                EXPECT_THAT(pages,
                            ElementsAre(e1, e2,
                                        "The shuttle however is no where to be seen.\n\nAfter a "
                                        "search, you have to conclude that it is lost. There's "
                                        "nothing you can do now.\n\n\nYou have lost " +
                                            member->name));
            }
            walker.Continue();
            EXPECT_FALSE(walker.IsOpen());
            // Of the three results, the lost shuttle is the one that costs the member; the
            // harmless explosion costs and pays nothing.
            EXPECT_EQ(InCrew(member), result != 2);
            EXPECT_EQ(RscControl::GetCredits(), result == 0 ? 5 * gain : 0);
        }
    }
}

TEST_F(AnomalyTest, WithNoCrewThePhenomenonsPickOffersNobody) {
    auto anomaly = Make<ENC_POI_Anomaly>();
    CrewOf(0);
    Investigate(*anomaly, 1);
    Pages();
    ASSERT_TRUE(walker.Pick("Send in a crew to take a scan"));
    EXPECT_THAT(Pages(), ElementsAre("Pick a crew."));
    // The pick page still opens but has no answers, so Continue closes the visit without a scan.
    EXPECT_TRUE(walker.Choices().empty());
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
    // Leaving it alone.
    Investigate(*anomaly, 1);
    Pages();
    ASSERT_TRUE(walker.Pick("Sounds risky (leave it)"));
    EXPECT_FALSE(walker.IsOpen());
}

TEST_F(AnomalyTest, TheCacheGivesCreditsAnItemOrNothing) {
    auto anomaly = Make<ENC_POI_Anomaly>();
    const std::string open = "The caches are broke open.";
    for (int result = 0; result < 3; ++result) {
        SCOPED_TRACE(result);
        Stock(0, 0, 0);
        Investigate(*anomaly, 2);
        EXPECT_THAT(Pages(), ElementsAre("You reach the spot to find some cargo cache. Looks very "
                                         "much like a smuggler hold."));
        ASSERT_THAT(walker.Labels(), ElementsAre("Loot the cache", "Leave it be"));
        // Picking the answer opens the cache at once, so its draws must be ready beforehand. The
        // amount 7 is worth 35 credits and matters for the first result alone.
        ArrangeDraws({IntIs(0, 3, result), IntIs(5, 8, 7)});
        ASSERT_TRUE(walker.Pick("Loot the cache"));
        const auto pages = Pages();
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_THAT(pages[0], StartsWith(open));
        if (result == 0) {
            EXPECT_EQ(pages[0], open +
                                    "\n\nYou managed to found some valuable consumer goods which "
                                    "could be sold for credits.\n\n\nYou gain " +
                                    UIText::WrapTextGain("35 credits") + ".");
        } else if (result == 1) {
            EXPECT_EQ(pages[0], open + "\n\nYou found some useful item.");
            // The flag has the window list the item, which is why the text does not name it.
            EXPECT_TRUE(walker.Node()->showReward);
            EXPECT_FALSE(RewardGenerator::GetRewardItemList().empty());
        } else {
            EXPECT_EQ(pages[0],
                      open + "\n\nUnfortunately they are empty and you've found nothing useful. ");
        }
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
        EXPECT_EQ(RscControl::GetCredits(), result == 0 ? 35 : 0);
    }
    Investigate(*anomaly, 2);
    Pages();
    ASSERT_TRUE(walker.Pick("Leave it be"));
    // Leaving the cache has a closing page of its own, while ignoring the anomaly on the first
    // page ends the visit directly.
    EXPECT_THAT(Pages(), ElementsAre("You left the area, leaving the cache as they are"));
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
    // Ignored on the first page.
    Play(*anomaly);
    Pages();
    ASSERT_TRUE(walker.Pick("Ignore it"));
    EXPECT_FALSE(walker.IsOpen());
}

TEST_F(AnomalyTest, TheFourthBranchIsNeverDrawn) {
    auto anomaly = Make<ENC_POI_Anomaly>();
    // The branches are told apart by the first page after Investigate, and the set keeps each text
    // once.
    std::set<std::string> firstOfBranch;
    for (int seed = 0; seed < 60; ++seed) {
        // The draws are left to the generator here instead of being arranged, and the fixed seeds
        // 0 to 59 make every run repeat the same ones.
        engine::Random::InitState(seed);
        Play(*anomaly);
        Pages();
        walker.Pick("Investigate");
        const auto pages = Pages();
        // A visit that showed no page is entered as an empty text, which would add to the number
        // of texts and so upset the count of three.
        firstOfBranch.insert(pages.empty() ? "" : pages[0]);
        // The visit is broken off with its branch still open, so the window has to be put away
        // before the next Play.
        walker.PutAway();
    }
    // All three reachable branches must turn up within the 60 visits. The check after it names the
    // fourth branch's text, so its absence does not rest on the count alone.
    EXPECT_EQ(firstOfBranch.size(), 3u);
    EXPECT_EQ(firstOfBranch.count("You traced the source of the signal to a malfunction beacon. "
                                  "Looks like there nothing special here."),
              0u);
}

}  // namespace
}  // namespace Korvane

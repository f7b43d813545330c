// The closing lines of a settlement or point of interest with nothing to offer, and the
// abandoned base: its three sites, the sentries fought or switched off, and the search.
#include "core/RewardGenerator.h"
#include "core/RscControl.h"
#include "encounters/ENC_Location.h"
#include "encounters/ENC_POI.h"
#include "encounters/ENC_POI_AbandonedBase.h"
#include "encounters/EncManager.h"
#include "presentation/UIText.h"
#include "starmap/SMControl.h"
#include "starmap/SMLocation.h"
#include "tactics/battle/BattleEnvDB.h"

#include "platform/Random.h"

#include "encounters/ContentFixture.h"
#include "support/ArrangedDraws.h"

#include <gmock/gmock.h>

#include <set>
#include <string>

namespace Korvane {
namespace {

using namespace Korvane::testing;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Covers what the player gets from places with little or nothing in them, and follows the
// abandoned base through each way of dealing with its sentries. Both successful ways, switching
// them off or winning the battle, end on the same search page, so they share the fixture's
// Searched, which checks the page against the change in stock. Seeds vary the site, the faction
// and the loot, while arranged draws fix a check's outcome where a test needs it. Resources and
// reward items are static, so tests reset them before measuring.
constexpr const char* kSearch =
    "With the threat gone, you proceed to search and salvage whatever useful items you can find "
    "from the site.\n\nYou have gained ";

class FallbackAndAbandonedBaseTest : public ContentTest {
protected:
    // One sum over credits, parts and supplies is enough to see whether anything was paid,
    // whichever resource it was.
    static int Stock() {
        return RscControl::GetCredits() + RscControl::GetParts() + RscControl::GetSupplies();
    }
    // The search's page, left as the player leaves it: true when something came of it.
    bool Searched() {
        // Taken before the page is read, so that a payment made too early, while the page still
        // shows, is noticed.
        const int before = Stock();
        const auto pages = walker.ReadPages();
        EXPECT_THAT(pages, ElementsAre(StartsWith(kSearch)));
        // The expectation above doesn't stop the helper, so this guards the uses of pages[0]
        // further down.
        if (pages.size() != 1) return false;
        EXPECT_TRUE(walker.Node()->encEndNode);
        // Kept in a local because Continue closes the window, and the node can't be asked
        // afterwards.
        const bool item = walker.Node()->showReward;
        if (item) {
            EXPECT_EQ(pages[0], std::string(kSearch) + "following item");
            EXPECT_FALSE(RewardGenerator::rewardItemList.empty()) << "in stock while it shows";
        }
        // The page announces the loot, but it is paid only on leaving.
        EXPECT_EQ(Stock(), before) << "nothing is paid while the page shows";
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
        if (!item) {
            EXPECT_GT(Stock(), before);
            // A search pays a single kind of resource, so the growth of the sum is exactly the
            // number printed: a rise from 150 to 162 needs "12 " in the text.
            EXPECT_THAT(pages[0], HasSubstr(std::to_string(Stock() - before) + " "));
        }
        return item || Stock() > before;
    }
};

TEST_F(FallbackAndAbandonedBaseTest, ASettlementInvestigatedAgainIsAlwaysOrdinary) {
    ASSERT_TRUE(RunUntil([] { return SMControl::GetLocationCount() > 0; }, 5.0f, 0.02f));
    // The window may already be up with another page. It has to go first, or the wait inside the
    // loop would be satisfied by that old page.
    if (RunUntil([] { return Korvane_UI::UIEncounter::IsShowing(); }, 3.0f, 0.02f))
        Korvane_UI::UIEncounter::Hide();
    SMLocation* loc = SMControl::GetLocation(0);
    SMControl::GetInstance()->currentSMObject = loc;
    for (int seed = 0; seed < 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        engine::Random::InitState(seed);
        // Whatever the location pool's counts are.
        for (const int id : EncManager::locEncIDList) Enc(id).SetCount(seed % 4);
        // Set again before every visit, since this flag is what the ordinary line depends on. The
        // seeds and the pool's counts from 0 to 3 must make no difference to it.
        loc->investigated = true;
        loc->Investigate();
        // The window doesn't open within the Investigate call itself, so the test lets up to two
        // seconds pass.
        ASSERT_TRUE(RunUntil([] { return Korvane_UI::UIEncounter::IsShowing(); }, 2.0f, 0.02f));
        EXPECT_EQ(EncManager::currentEncID, ENC_Location::ID);
        EXPECT_THAT(
            walker.ReadPages(),
            ElementsAre("This is just an ordinary settlement. There's nothing of interest here."));
        EXPECT_TRUE(walker.Node()->encEndNode);
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
    }
    EXPECT_EQ(Enc<ENC_Location>().GetCount(), 0) << "the settlement's line keeps no count";
    // A stored count is ignored as well, so restoring one leaves it at 0.
    Enc<ENC_Location>().SetCount(5);
    EXPECT_EQ(Enc<ENC_Location>().GetCount(), 0);
}

TEST_F(FallbackAndAbandonedBaseTest, AnEmptyPointOfInterestSaysSoAndCounts) {
    // Compared with its earlier value instead of a fixed number, as the count is static.
    const int count = ENC_POI::count;
    Open<ENC_POI>();
    EXPECT_THAT(walker.ReadPages(),
                ElementsAre("There's nothing here. Whatever it was, it's gone now."));
    EXPECT_TRUE(walker.Node()->encEndNode);
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_EQ(ENC_POI::count, count + 1);
}

TEST_F(FallbackAndAbandonedBaseTest, TheAbandonedBaseShowsAllThreeSites) {
    const std::string tail =
        ". There's a good chance that there are useful items stored in there. However, sensors "
        "show that the security measures and sentries are still very much active.\n\nHow do you "
        "want to approach this?";
    const std::set<std::string> sites = {"a disused alliance military base",
                                         "a derelict syndicate warehouse",
                                         "an abandoned pirate base"};
    // Gathers the sites over thirty seeds; comparing it with the full set at the end demands that
    // all three turn up and no other.
    std::set<std::string> seen;
    for (int seed = 0; seed < 30; ++seed) {
        engine::Random::InitState(seed);
        Open<ENC_POI_AbandonedBase>();
        const auto pages = walker.ReadPages();
        ASSERT_EQ(pages.size(), 1u);
        ASSERT_THAT(pages[0], StartsWith("You have found "));
        ASSERT_TRUE(pages[0].ends_with(tail)) << pages[0];
        // Cuts out the site between the opening, which is 15 characters long with its last space,
        // and the tail. The assertions above guarantee both parts are there, so the length can't
        // go below zero.
        const std::string site = pages[0].substr(15, pages[0].size() - 15 - tail.size());
        EXPECT_TRUE(sites.count(site)) << site;
        seen.insert(site);
        // The encounter keeps the text with the drawn site in it, and it must match what the
        // player reads.
        EXPECT_EQ(Enc<ENC_POI_AbandonedBase>().text, pages[0]);
        EXPECT_THAT(walker.Labels(), ElementsAre("Engage the sentries directly",
                                                 "Disable the sentries remotely", "Leave"));
        EXPECT_EQ(walker.TagOf("Disable the sentries remotely"), "Engineering");
        ASSERT_TRUE(walker.Pick("Leave"));
        EXPECT_FALSE(walker.IsOpen());
    }
    EXPECT_EQ(seen, sites);
    // Opening counts as a visit even when the player leaves at once, so thirty openings give 30.
    EXPECT_EQ(ENC_POI_AbandonedBase::count, 30);
}

TEST_F(FallbackAndAbandonedBaseTest, DisabledSentriesLootTheSiteWithoutABattle) {
    // With no engineer the chance is 0.25, which is why the arranged draws end at 0.2499 here and
    // begin at 0.2501 in the failing test.
    CrewOf(0);  // nobody in engineering: a chance of one in four
    std::set<bool> items;
    for (int seed = 0; seed < 8; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        engine::Random::InitState(seed);
        // A known start of 50 each keeps one seed's loot from carrying over into the next.
        RscControl::ResetValue(50, 50, 50);
        Open<ENC_POI_AbandonedBase>();
        // The page is opened and read before the draws are arranged, because choosing the site
        // takes a random draw of its own.
        walker.ReadPages();
        // The check passes, and the search finds each of its four kinds in turn.
        ArrangeDraws({ValueIn(0.0f, 0.2499f), IntIs(0, 4, seed % 4)});
        ASSERT_TRUE(walker.Pick("Disable the sentries remotely"));
        EXPECT_THAT(walker.ReadPages(),
                    ElementsAre(Korvane_UI::UIText::HighlightText("[Success]") +
                                "Your crews manage to shut down the sentries, saving you from "
                                "having to engage them directly."));
        walker.Continue();
        EXPECT_FALSE(MainControl::IsInBattle());
        // Noted before Searched runs, as that closes the window. A missing node counts as no item.
        items.insert(walker.Node() && walker.Node()->showReward);
        EXPECT_TRUE(Searched());
    }
    // Eight seeds go through the four kinds twice, so both a resource and an item must have
    // appeared.
    EXPECT_EQ(items, (std::set<bool>{false, true})) << "resources and items both come";
}

TEST_F(FallbackAndAbandonedBaseTest, AFailedAttemptStillOffersTheBattle) {
    CrewOf(0);
    Open<ENC_POI_AbandonedBase>();
    walker.ReadPages();
    // Just above the chance of 0.25, so the check fails. The page that follows has no second try
    // at the sentries' controls, only the battle or leaving.
    ArrangeDraws({ValueIn(0.2501f, 1.0f)});
    ASSERT_TRUE(walker.Pick("Disable the sentries remotely"));
    EXPECT_THAT(walker.ReadPages(),
                ElementsAre("Unfortunately, the attempt has failed.\n\nNow what?"));
    EXPECT_THAT(walker.Labels(), ElementsAre("Engage the sentries directly", "Just Leave"));
    ASSERT_TRUE(walker.Pick("Engage the sentries directly"));
    EXPECT_TRUE(MainControl::IsInBattle());
    // The battle has to be left before the base can be opened again for the other way out.
    LeaveBattle();
    Open<ENC_POI_AbandonedBase>();
    walker.ReadPages();
    ArrangeDraws({ValueIn(0.2501f, 1.0f)});
    ASSERT_TRUE(walker.Pick("Disable the sentries remotely"));
    walker.ReadPages();
    ASSERT_TRUE(walker.Pick("Just Leave"));
    EXPECT_FALSE(walker.IsOpen());
}

TEST_F(FallbackAndAbandonedBaseTest, TheSentryBattleLootsWhenWonAndGivesNothingWhenLost) {
    std::set<int> factions;
    for (int seed = 0; seed < 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        engine::Random::InitState(seed);
        RscControl::ResetValue(50, 50, 50);
        // Emptied so that an item left by an earlier won seed can't spoil the check after a lost
        // one.
        RewardGenerator::rewardItemList.clear();
        Open<ENC_POI_AbandonedBase>();
        walker.ReadPages();
        ASSERT_TRUE(walker.Pick("Engage the sentries directly"));
        ASSERT_TRUE(MainControl::IsInBattle());
        // Read while the battle is set up and before it is left, since it holds the faction, unit
        // odds and other values the battle began with.
        const Battle b = Started();
        factions.insert(b.fac);
        EXPECT_GE(b.fac, 4);
        EXPECT_LE(b.fac, 11);
        // Turrets and drones, in the generator's order (drones first).
        EXPECT_EQ(b.odds, (std::vector<float>{1, 0, 1, 0}));
        EXPECT_EQ(b.difMul, 1.0f);
        EXPECT_EQ(b.surrender, -1.0f);
        EXPECT_TRUE(BattleEnvDB::currentEnvB) << "a site with buildings";
        LeaveBattle();
        // Even seeds lose and odd seeds win. Result 1 is a loss and opens no page; result 0 is a
        // win and leads to the search.
        if (seed % 2 == 0) {
            EXPECT_FALSE(walker.FeedBattleResult(1));
            EXPECT_FALSE(walker.IsOpen());
            // The three resources start at 50 each, so 150 means nothing was added or taken.
            EXPECT_EQ(Stock(), 150) << "a lost battle gives nothing";
            EXPECT_TRUE(RewardGenerator::rewardItemList.empty());
        } else {
            ASSERT_TRUE(walker.FeedBattleResult(0));
            EXPECT_TRUE(Searched());
        }
    }
    // Twelve seeds must give at least two factions, which tells a random draw from a fixed one
    // within the range 4 to 11.
    EXPECT_GT(factions.size(), 1u) << "a random hostile faction";
}

}  // namespace
}  // namespace Korvane

// The point-of-interest events played through the encounter window: the finds, the wanted
// party, the refugees, the wreckage, the restricted area and the black market. Amounts are
// announced on a page and paid when the player moves on; items are in stock while their page
// shows.
#include "core/KVCrewManager.h"
#include "core/KVItem.h"
#include "core/KVUnitManager.h"
#include "core/KVUnitModule.h"
#include "core/KVUnitWeapon.h"
#include "core/MainControl.h"
#include "core/RewardGenerator.h"
#include "core/RewardItem.h"
#include "core/RscControl.h"
#include "core/TimeControl.h"
#include "encounters/ENC_POI_BlackMarket.h"
#include "encounters/ENC_POI_Bounty.h"
#include "encounters/ENC_POI_Gain_Credits.h"
#include "encounters/ENC_POI_Gain_Module.h"
#include "encounters/ENC_POI_Gain_Parts.h"
#include "encounters/ENC_POI_Gain_Supply.h"
#include "encounters/ENC_POI_Refugee.h"
#include "encounters/ENC_POI_RestrictedArea.h"
#include "encounters/ENC_POI_WreckageSalvage.h"
#include "tactics/battle/BattleEnvDB.h"
#include "ui/campaign/UIEncounter.h"
#include "ui/hub/UIHUB.h"
#include "ui/hub/UIShop.h"

#include "platform/Random.h"
#include "platform/ui/CanvasGroup.h"

#include "encounters/ContentFixture.h"
#include "support/ArrangedDraws.h"
#include "support/CampaignPlayer.h"

#include <gmock/gmock.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace Korvane {
namespace {

using namespace Korvane::testing;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

using M = KVUnitManager;

// Plays the point-of-interest events from first page to payout. Each test fixes the random draws,
// either by arranging the next ones or by choosing a seed, opens an event, picks answers through
// the walker and checks the page, the battle it starts and the company's stores. The order
// matters: draws are arranged right before the step that uses them, and stores are read both
// before and after the player leaves a page, since amounts and items are granted at different
// moments. The last test gives the same events to an automatic player.
class POIEventsTest : public ContentTest {
protected:
    static void Stock(int credits, int parts, int supplies) {
        RscControl::ResetValue(credits, parts, supplies);
    }
    // The sum serves to show that nothing was paid. After Stock(0, 0, 0) a payment in any of the
    // three would lift it above zero.
    static int Resources() {
        return RscControl::GetCredits() + RscControl::GetParts() + RscControl::GetSupplies();
    }
    // Modules and weapons the company holds in stock.
    static int OwnedItems() {
        // Stock is counted on the templates. A schematic that becomes owned does not change this
        // number, so ExpectInStock checks schematics separately.
        int n = 0;
        for (const auto& m : M::GetTemplateUnitModuleList()) n += m->StockCount();
        for (const auto& w : M::GetTemplateUnitWeaponList()) n += w->StockCount();
        return n;
    }
    // The first seed from `from` whose next draw `fits`; the generator is left at its start.
    template <class Fits>
    static int SeedWhere(int from, Fits fits) {
        // The search has no upper limit, so the condition must be one that some seed can meet.
        for (int seed = from;; ++seed) {
            engine::Random::InitState(seed);
            const bool ok = fits();
            // Testing the condition used up draws. Seeding again rewinds the generator, so the
            // code under test receives the same draw that was just approved.
            engine::Random::InitState(seed);
            if (ok) return seed;
        }
    }
    // Each reward of the last generation is in the company's stock: its schematic is owned, or
    // the owned items grew by the rewards that are no schematic.
    static void ExpectInStock(int itemsBefore) {
        // The list holds the last generation only, so this must run before anything else generates
        // rewards, and the count passed in must have been taken before the grant. With 5 items
        // before and one item plus one schematic granted, 6 are expected.
        const auto& list = RewardGenerator::GetRewardItemList();
        ASSERT_FALSE(list.empty());
        int items = 0;
        for (const RewardItem& r : list) {
            ASSERT_NE(r.item, nullptr);
            if (r.isSchematic)
                EXPECT_TRUE(r.item->OwnedSchematic()) << r.item->GetName();
            else
                ++items;
        }
        EXPECT_EQ(OwnedItems(), itemsBefore + items);
    }
    // The player moves on from an end page without choices.
    void Leave() {
        // Continuing is also what pays an announced amount, so callers compare the stores before
        // and after this call.
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
    }
    // A find opened, read and left.
    template <class T>
    void Walk() {
        Open<T>();
        walker.ReadPages();
        Leave();
    }
};

// ---- finds ----------------------------------------------------------------------------------

// Credits at stage 1 are 45 to 69 + 2, and 15 more on Easy, at the lowest and the highest draw
// of the amount; the page names the amount and the credits come when the player moves on.
TEST_F(POIEventsTest, ACreditsFindAtStageOneIsFortySevenToSeventyOneAndMoreOnEasy) {
    struct Case {
        int difficulty;
        int draw;
        int credits;
    };
    // Difficulty 0 is Easy: its lowest draw gives 45 + 2 + 15 = 62 and its highest 69 + 2 + 15 =
    // 86.
    const Case cases[] = {{1, 45, 47}, {1, 69, 71}, {0, 45, 62}, {0, 69, 86}};
    MainControl::SetProgress(0.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "difficulty " << c.difficulty << ", draw " << c.draw);
        MainControl::SetDifficulty(c.difficulty);
        // The expected amounts hold for stage 1 only, so the stage is confirmed before anything is
        // drawn.
        ASSERT_EQ(MainControl::GetProgressStage(false), 1);
        Stock(0, 0, 0);
        // The upper bound of an integer draw is exclusive: 70 closes the range and 69 is the
        // highest result.
        ArrangeDraws({IntIs(45, 70, c.draw)});
        Open<ENC_POI_Gain_Credits>();
        const auto pages = walker.ReadPages();
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_THAT(pages[0], HasSubstr(std::to_string(c.credits) + " credits"));
        EXPECT_TRUE(walker.Choices().empty());
        EXPECT_EQ(RscControl::GetCredits(), 0) << "paid when the player moves on";
        Leave();
        EXPECT_EQ(RscControl::GetCredits(), c.credits);
    }
    // Over seeds, never outside either range.
    for (const int difficulty : {1, 0}) {
        MainControl::SetDifficulty(difficulty);
        // The draw spans 69 - 45 = 24 credits, so one lowest value per difficulty is enough to
        // give the whole range.
        const int low = difficulty == 0 ? 62 : 47;
        for (int seed = 0; seed < 40; ++seed) {
            engine::Random::InitState(seed);
            // Each finished encounter adds progress; the stage stays 1.
            MainControl::SetProgress(0.0f);
            // Emptying the stores makes the credits after the walk equal to this one find.
            Stock(0, 0, 0);
            Walk<ENC_POI_Gain_Credits>();
            EXPECT_GE(RscControl::GetCredits(), low);
            EXPECT_LE(RscControl::GetCredits(), low + 24);
        }
    }
}

TEST_F(POIEventsTest, EachFindNamesAPlaceWithItsOwnSpotAndItsWord) {
    // Each place is tied to its own hiding spot. A page that joins a place with the spot of
    // another must fail, so the two are looked up together.
    const std::map<std::string, std::string> spots = {
        {"a ship wreckage", "within its storage compartment"},
        {"an abandoned trade outpost", "in one of the warehouses"},
        {"a deserted mining outpost", "in one of storage caches"},
        {"a desolated settlement", "in one of the storage facilities"},
        {"an abandoned research facility", "in one of the laboratories"},
    };
    struct Member {
        int id;
        std::string word;
    };
    const Member members[] = {{ENC_POI_Gain_Credits::ID, "credits"},
                              {ENC_POI_Gain_Parts::ID, "parts"},
                              {ENC_POI_Gain_Supply::ID, "supplies"},
                              {ENC_POI_Gain_Module::ID, "item"}};
    std::set<std::string> seen;
    for (const Member& m : members) {
        for (int seed = 0; seed < 15; ++seed) {
            // Multiplying the id by 100 keeps the fifteen seeds of one event apart from those of
            // the others.
            engine::Random::InitState(100 * m.id + seed);
            Open(m.id);
            const auto pages = walker.ReadPages();
            ASSERT_EQ(pages.size(), 1u);
            bool named = false;
            for (const auto& [place, spot] : spots) {
                // Searching backwards from position 0 matches only at the very start of the page,
                // which makes this a test for how the text begins.
                if (pages[0].rfind("You have found " + place + ". ", 0) != 0) continue;
                named = true;
                seen.insert(place);
                EXPECT_THAT(pages[0], HasSubstr(". You crew manage to find some " + m.word + " " +
                                                spot + ". "));
            }
            // Without this a page naming an unknown place would skip every check in the loop and
            // pass unnoticed.
            EXPECT_TRUE(named) << pages[0];
            if (m.word == "item")
                EXPECT_THAT(pages[0], HasSubstr("\n\nYou have gained following item!"));
            else
                EXPECT_THAT(pages[0], HasSubstr("\n\nYou have gained "));
            Leave();
        }
    }
    // Across the sixty finds each of the five places must have turned up at least once.
    EXPECT_EQ(seen.size(), spots.size());
}

TEST_F(POIEventsTest, TheFoundItemIsInStockWhileItsPageShows) {
    for (int seed = 0; seed < 12; ++seed) {
        engine::Random::InitState(seed);
        // Counted before the event opens, because the item is already granted by the time its page
        // can be read.
        const int before = OwnedItems();
        Open<ENC_POI_Gain_Module>();
        walker.ReadPages();
        ASSERT_TRUE(walker.IsOpen());
        EXPECT_TRUE(walker.Node()->showReward);
        ASSERT_EQ(RewardGenerator::GetRewardItemList().size(), 1u);
        EXPECT_NE(RewardGenerator::GetRewardItemList()[0].rewardType, RewardItem::kindMech);
        ExpectInStock(before);
        // A second count, taken with the page still open, separates the grant itself from a
        // repeated one on leaving.
        const int after = OwnedItems();
        Leave();
        EXPECT_EQ(OwnedItems(), after) << "nothing more on leaving";
    }
}

// ---- the wanted party -----------------------------------------------------------------------

TEST_F(POIEventsTest, TheOffencesNameTheRivalOrTheBountysOwnFaction) {
    // The position in this list is the number drawn for the offence. RIVAL and FAC are marks that
    // the loop replaces with the names for the faction being tested.
    const std::string offences[] = {
        "carrying out various attacks on civilian convoys.",
        "ferrying a wanted fugitive",
        "spying for the RIVAL",
        "several heists in FAC space",
        "supplying sensitive information to the RIVAL",
        "smuggling dangerous and highly illegal substances.",
    };
    for (const bool federation : {true, false}) {
        const std::string fac = federation ? "Federation" : "Alliance";
        const std::string rival = federation ? "Alliance" : "Federation";
        for (int k = 0; k < 6; ++k) {
            SCOPED_TRACE(fac + ", offence " + std::to_string(k));
            // Working on a copy leaves the marks in the table for the second faction's pass.
            std::string offence = offences[k];
            if (const auto at = offence.find("RIVAL"); at != std::string::npos)
                offence.replace(at, 5, rival);
            if (const auto at = offence.find("FAC"); at != std::string::npos)
                offence.replace(at, 3, fac);
            // Two draws are arranged in the order the launch makes them: a value below one half
            // for the Federation or above it for the Alliance, then the offence. The values stop
            // short of one half, so the result does not rest on the boundary.
            ArrangeDraws(
                {federation ? ValueIn(0.0f, 0.49f) : ValueIn(0.51f, 1.0f), IntIs(0, 6, k)});
            Open<ENC_POI_Bounty>();
            const auto pages = walker.ReadPages();
            ASSERT_EQ(pages.size(), 1u);
            EXPECT_THAT(pages[0], StartsWith("Scanner has picked up a party wanted by the " + fac +
                                             " for " + offence));
            EXPECT_EQ(Enc<ENC_POI_Bounty>().fac, fac);
            EXPECT_THAT(
                walker.Labels(),
                ElementsAre("Attack", "Approach and demand them to surrender", "Ignore it"));
            ASSERT_TRUE(walker.Pick("Ignore it"));
            EXPECT_FALSE(walker.IsOpen());
        }
    }
}

// The bounty is 70, 80, 90 or 100, names the faction of its own launch, and is paid when the
// player moves on from the page.
TEST_F(POIEventsTest, TheBountyIsSeventyToAHundredInTensForTheFactionOfItsLaunch) {
    std::set<int> bounties;
    std::set<std::string> factions;
    for (int seed = 0; seed < 40; ++seed) {
        engine::Random::InitState(seed);
        Stock(0, 0, 0);
        Open<ENC_POI_Bounty>();
        const std::string page = walker.ReadPages()[0];
        // The event object is reused, and its next launch may name the other faction, so the name
        // is copied while this launch is current.
        const std::string fac = Enc<ENC_POI_Bounty>().fac;
        factions.insert(fac);
        EXPECT_THAT(page, StartsWith("Scanner has picked up a party wanted by the " + fac));
        ASSERT_TRUE(walker.Pick("Attack"));
        ASSERT_TRUE(MainControl::IsInBattle());
        // The faction of the battle is random, so it is copied from the battle into the expected
        // value. That leaves the strength, the odds and the surrender value to be compared.
        EXPECT_EQ(Started(), (Battle{Started().fac, 1.0f, {0.5f, 0, 0, 1}, -1.0f}));
        LeaveBattle();
        ASSERT_TRUE(walker.FeedBattleResult(0));
        const auto won = walker.ReadPages();
        ASSERT_EQ(won.size(), 1u);
        EXPECT_THAT(won[0], StartsWith("You took down the wanted party. Upon bringing the news to "
                                       "the " +
                                       fac +
                                       ", you have been duly rewarded for your effort.\n\n"
                                       "You have gained "));
        EXPECT_EQ(RscControl::GetCredits(), 0);
        Leave();
        // The stores were emptied at the top of the loop, so the credits now are exactly the
        // bounty. The page read earlier must have named this same amount.
        const int bounty = RscControl::GetCredits();
        bounties.insert(bounty);
        EXPECT_THAT(won[0], HasSubstr(std::to_string(bounty) + " credits"));
    }
    // Comparing whole sets demands that all four amounts occur in the forty launches and that no
    // other does.
    EXPECT_EQ(bounties, (std::set<int>{70, 80, 90, 100}));
    EXPECT_EQ(factions, (std::set<std::string>{"Federation", "Alliance"}));
    // A lost battle has no page of its own.
    Open<ENC_POI_Bounty>();
    walker.ReadPages();
    ASSERT_TRUE(walker.Pick("Attack"));
    LeaveBattle();
    EXPECT_FALSE(walker.FeedBattleResult(1));
}

// Only the bribe pays, when the player moves on; declining it and the refusal fight the same
// battle as the attack.
TEST_F(POIEventsTest, TheSurrenderDemandPaysOnlyTheBribeAndOtherwiseFightsTheSameBattle) {
    const std::string demand = "You approach the ship, demand it to surrender.\n\n";
    // Faction 0 is a filler. The faction of the real battle is overwritten with it before the
    // comparison, as it is drawn at random.
    const Battle bounty{0, 1.0f, {0.5f, 0, 0, 1}, -1.0f};
    for (int answer = 0; answer < 3; ++answer) {
        for (const bool accept : {true, false}) {
            // Accepting or declining exists only for the bribe, which leaves four runs: the bribe
            // accepted, the bribe declined, and one each for the other two answers.
            if (answer != 0 && !accept) continue;
            SCOPED_TRACE("answer " + std::to_string(answer) + (accept ? "" : ", declined"));
            Stock(0, 0, 0);
            Open<ENC_POI_Bounty>();
            walker.ReadPages();
            // The answer is drawn when the demand is made. Arranging it after the first page has
            // been read keeps the launch's own draws from using it up.
            ArrangeDraws({IntIs(0, 3, answer)});
            ASSERT_TRUE(walker.Pick("Approach and demand them to surrender"));
            const auto pages = walker.ReadPages();
            ASSERT_EQ(pages.size(), 1u);
            EXPECT_THAT(pages[0], StartsWith(demand));
            if (answer == 0) {
                EXPECT_THAT(pages[0], HasSubstr("To your surprise, they offer you a bribe of "));
                EXPECT_THAT(pages[0], HasSubstr("50 credits"));
                EXPECT_THAT(pages[0], HasSubstr(" in return for you to ignore them."));
                EXPECT_THAT(walker.Labels(), ElementsAre("Accept", "Decline"));
                if (accept) {
                    ASSERT_TRUE(walker.Pick("Accept"));
                    EXPECT_THAT(walker.ReadPages(),
                                ElementsAre("You took the credits and move on."));
                    EXPECT_EQ(RscControl::GetCredits(), 0);
                    Leave();
                    EXPECT_EQ(RscControl::GetCredits(), 50);
                    continue;
                }
                ASSERT_TRUE(walker.Pick("Decline"));
                // Declining leads to a page that offers the attack, so this run goes on into the
                // same checks as answer 2.
                walker.ReadPages();
            }
            if (answer == 1) {
                // Answer 1 is the peaceful end: no choices, no battle and no payment.
                EXPECT_TRUE(walker.Choices().empty());
                Leave();
                EXPECT_FALSE(MainControl::IsInBattle());
                EXPECT_EQ(Resources(), 0);
                continue;
            }
            // Only the declined bribe and the refusal get this far, and both leave the attack as
            // the single choice.
            EXPECT_THAT(walker.Labels(), ElementsAre("Attack"));
            ASSERT_TRUE(walker.Pick("Attack"));
            ASSERT_TRUE(MainControl::IsInBattle());
            Battle started = Started();
            started.fac = 0;
            EXPECT_EQ(started, bounty);
            LeaveBattle();
            EXPECT_EQ(Resources(), 0);
        }
    }
}

// ---- the refugees ---------------------------------------------------------------------------

TEST_F(POIEventsTest, TheGiftNeedsFiveSuppliesAndLeavingIsAlwaysPossible) {
    for (int seed = 0; seed < 6; ++seed) {
        engine::Random::InitState(seed);
        // Four supplies are one short of the gift. The choice stays visible with its price but
        // cannot be picked, and the attempt must leave the four untouched.
        Stock(0, 0, 4);
        Open<ENC_POI_Refugee>();
        const auto pages = walker.ReadPages();
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_THAT(pages[0], StartsWith("You come across a group of war refugees hiding in "));
        EXPECT_THAT(pages[0], HasSubstr(". You can tell that they are clearly in desperate need "
                                        "of more supplies."));
        EXPECT_THAT(walker.Labels(), ElementsAre("Give them some supplies", "Leave"));
        EXPECT_EQ(walker.TagOf("Give them some supplies"), "5-supplies");
        EXPECT_FALSE(walker.Enabled("Give them some supplies"));
        EXPECT_FALSE(walker.Pick("Give them some supplies"));
        EXPECT_EQ(RscControl::GetSupplies(), 4);
        EXPECT_TRUE(walker.Enabled("Leave"));
        ASSERT_TRUE(walker.Pick("Leave"));
        EXPECT_FALSE(walker.IsOpen());
    }
    // With five the gift goes at once.
    Stock(0, 0, 5);
    Open<ENC_POI_Refugee>();
    walker.ReadPages();
    ASSERT_TRUE(walker.Pick("Give them some supplies"));
    // The supplies are taken when the choice is made, before the following page is left; it is the
    // amounts paid to the player that wait.
    EXPECT_EQ(RscControl::GetSupplies(), 0);
}

TEST_F(POIEventsTest, TheThirdHidingPlaceIsAnAbandonStorageFacility) {
    // Draws count from 0, so 2 is the third hiding place.
    ArrangeDraws({IntIs(0, 3, 2)});
    Open<ENC_POI_Refugee>();
    EXPECT_THAT(walker.ReadPages()[0],
                StartsWith("You come across a group of war refugees hiding in an abandon storage "
                           "facility. "));
}

// A volunteer joins as soon as the page is built; the gift's later draws decide between parts
// (paid when the player moves on) and thanks only.
TEST_F(POIEventsTest, AVolunteerJoinsAtOnceWhenLuckNeedAndRoomAllow) {
    // Four members and a hire 8000 minutes ago give both the room and the need, which leaves the
    // arranged draws to decide.
    CrewOf(4);
    KVCrewManager::instance->lastAddCrewTime = 12000;
    TimeControl::SetTotalMin(20000);
    ASSERT_GT(KVCrewManager::NeedMoreCrew(), 0.5f);
    Stock(0, 0, 10);
    Open<ENC_POI_Refugee>();
    walker.ReadPages();
    // Arranged only now because the gift makes its draws when the choice is picked; the launch has
    // already made its own.
    ArrangeDraws({ValueIn(0.0f, 0.4f), ValueIn(0.0f, 0.4f)});
    ASSERT_TRUE(walker.Pick("Give them some supplies"));
    EXPECT_EQ(KVCrewManager::GetCrewCount(), 5) << "before the page is left";
    const auto pages = walker.ReadPages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_THAT(pages[0],
                HasSubstr(" One of them has volunteered to serve on board your ship.\n\n"));
    // Members are numbered from 0, so in a crew that was four strong index 4 is the newcomer.
    EXPECT_THAT(pages[0], HasSubstr(KVCrewManager::GetCrew(4)->name));
    EXPECT_THAT(pages[0],
                HasSubstr(" has joined your squad and is currently waiting for your assignment."));
    Leave();
    EXPECT_EQ(KVCrewManager::GetCrewCount(), 5);
    // The gift took 5 of the 10 supplies. No parts come along, since the volunteer is the whole
    // reward of this page.
    EXPECT_EQ(RscControl::GetSupplies(), 5);
    EXPECT_EQ(RscControl::GetParts(), 0);
}

// With 13 members (whatever the need) or within three days of a hire (need 0) nobody joins;
// parts come in half of the gifts, the rest end with thanks.
TEST_F(POIEventsTest, NoVolunteerWithThirteenCrewOrNoNeedAndPartsInHalfOfTheRest) {
    struct Case {
        int crew;
        int lastHire;
    };
    // The first row has a need but no room. In the second the last hire lies 1000 minutes back,
    // well inside the 4320 of three days, so there is room but no need.
    const Case cases[] = {{13, 12000}, {4, 19000}};
    for (const Case& c : cases) {
        SCOPED_TRACE("crew " + std::to_string(c.crew) + ", hired at " + std::to_string(c.lastHire));
        CrewOf(c.crew);
        KVCrewManager::instance->lastAddCrewTime = c.lastHire;
        TimeControl::SetTotalMin(20000);
        if (c.crew == 13)
            EXPECT_GT(KVCrewManager::NeedMoreCrew(), 0.0f) << "room is the test that stops it";
        else
            EXPECT_EQ(KVCrewManager::NeedMoreCrew(), 0.0f);
        // The page as the player sees it, with every early draw passing.
        Stock(0, 0, 5);
        Open<ENC_POI_Refugee>();
        walker.ReadPages();
        // Two draws of exactly 0 get past any test of luck, which leaves room or need as what
        // keeps the volunteer away. The third draw then lands in the half that gives parts.
        ArrangeDraws({ValueIn(0.0f, 0.0f), ValueIn(0.0f, 0.0f), ValueIn(0.0f, 0.4f)});
        ASSERT_TRUE(walker.Pick("Give them some supplies"));
        const auto pages = walker.ReadPages();
        EXPECT_EQ(KVCrewManager::GetCrewCount(), c.crew);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_THAT(pages[0], HasSubstr(" They give you some parts they have no need of."));
        EXPECT_EQ(RscControl::GetParts(), 0);
        Leave();
        EXPECT_GE(RscControl::GetParts(), 20);
        // Over many gifts.
        int parts = 0;
        int thanks = 0;
        for (int seed = 0; seed < 400; ++seed) {
            engine::Random::InitState(seed);
            // Calling the gift directly gives the finished page without opening the window. Anyone
            // who volunteered would still have joined, so the crew count below covers all 400
            // calls.
            const auto node = Enc<ENC_POI_Refugee>().GiveSupplies();
            ASSERT_NE(node, nullptr);
            ASSERT_EQ(node->mainText.size(), 1u);
            const std::string& page = node->mainText[0];
            if (page.find(" They give you some parts they have no need of.") != std::string::npos)
                ++parts;
            if (page.find("\n\nYou left in the knowledge that you have helped.") !=
                std::string::npos)
                ++thanks;
        }
        EXPECT_EQ(KVCrewManager::GetCrewCount(), c.crew) << "nobody ever joined";
        // A page with neither ending would lower the sum, so some third outcome could not pass
        // unnoticed.
        EXPECT_EQ(parts + thanks, 400);
        // With even odds over 400 gifts the usual spread is about 10, so a margin of 40 allows for
        // chance and still catches a wrong chance of parts.
        EXPECT_NEAR(parts, 200, 40);
    }
}

// ---- the wreckage ---------------------------------------------------------------------------

TEST_F(POIEventsTest, EachFindKindIsOneTwelfthOfTheSalvage) {
    // The salvage draws one of three results, and a find then draws one of four kinds, so each
    // kind should come up in 1/3 x 1/4 = 1/12 of the cases. For 2400 salvages that is 200 of each
    // kind, with 800 ambushes and 800 empty searches.
    std::map<std::string, int> outcomes;
    const int salvages = 2400;
    const int itemsBefore = OwnedItems();
    int items = 0;
    for (int seed = 0; seed < salvages; ++seed) {
        engine::Random::InitState(seed);
        const auto node = ENC_POI_WreckageSalvage::Salvage();
        ASSERT_NE(node, nullptr);
        ASSERT_EQ(node->mainText.size(), 1u);
        const std::string& page = node->mainText[0];
        // The mark stays in place when no branch recognises the page, and the check after the loop
        // demands that this never happened.
        std::string outcome = "?";
        if (page == "Unfortunately, your team didn't manage to find anything useful.") {
            outcome = "nothing";
        } else if (node->choiceList.empty() && !node->encEndNode) {
            // An ambush is recognised by its structure and not by its text: it has no choices, yet
            // is not an end node, because a battle follows.
            outcome = "ambush";
        } else if (page.rfind("Your team has managed to find something useful.\n\n", 0) == 0) {
            if (page.ends_with("You have gained following item")) {
                outcome = "item";
                EXPECT_TRUE(node->showReward);
                // Schematics are left out because they never show in the stock count. The total
                // must match the growth in stock over all the salvages.
                for (const RewardItem& r : RewardGenerator::GetRewardItemList())
                    if (!r.isSchematic) ++items;
            } else {
                // The amount is wrapped in colour markup. Looking for the word right before the
                // closing tag finds the announced resource and not a chance mention elsewhere.
                for (const std::string word : {"credits", "parts", "supplies"})
                    if (page.find(" " + word + "</color>") != std::string::npos) outcome = word;
                EXPECT_FALSE(node->showReward);
            }
        }
        ++outcomes[outcome];
    }
    EXPECT_EQ(outcomes.count("?"), 0u);
    for (const char* kind : {"credits", "parts", "supplies", "item"})
        EXPECT_NEAR(outcomes[kind], salvages / 12, salvages / 40) << kind;
    EXPECT_NEAR(outcomes["ambush"], salvages / 3, salvages / 20);
    EXPECT_NEAR(outcomes["nothing"], salvages / 3, salvages / 20);
    EXPECT_EQ(OwnedItems(), itemsBefore + items) << "the items are in stock at once";
}

TEST_F(POIEventsTest, AResourceFromTheWreckIsPaidWhenThePlayerMovesOn) {
    struct Case {
        int kind;
        const char* word;
    };
    for (const Case c : {Case{0, "credits"}, Case{1, "parts"}, Case{2, "supplies"}}) {
        SCOPED_TRACE(c.word);
        Stock(0, 0, 0);
        Open<ENC_POI_WreckageSalvage>();
        const auto pages = walker.ReadPages();
        EXPECT_THAT(pages[0], StartsWith("You have found a wreckage of "));
        EXPECT_THAT(pages[0], HasSubstr(" transport ship. It looks relatively recent and could "
                                        "yield a decent salvage. "));
        EXPECT_THAT(walker.Labels(), ElementsAre("Send in a salvage team", "Leave"));
        // The first draw, 0 of three, is the find; the second picks its kind in the order of the
        // table.
        ArrangeDraws({IntIs(0, 3, 0), IntIs(0, 4, c.kind)});
        ASSERT_TRUE(walker.Pick("Send in a salvage team"));
        const auto found = walker.ReadPages();
        EXPECT_THAT(found[0], StartsWith("Your team has managed to find something useful.\n\n"
                                         "You have gained "));
        EXPECT_THAT(found[0], HasSubstr(c.word));
        // The amount has been announced, but none of the three stores may have moved yet.
        EXPECT_EQ(Resources(), 0);
        Leave();
        const int got = c.kind == 0   ? RscControl::GetCredits()
                        : c.kind == 1 ? RscControl::GetParts()
                                      : RscControl::GetSupplies();
        EXPECT_GT(got, 0);
        // The total equals the one resource that was announced, so the other two received nothing.
        EXPECT_EQ(Resources(), got);
    }
}

// The ambush fights at 1.2 against a random hostile faction, whichever power's wreck it was.
TEST_F(POIEventsTest, TheAmbushFightsARandomHostileFactionAtOnePointTwo) {
    std::set<int> factions;
    // The search below moves the seed forward and the loop then adds one, so each of the 24 rounds
    // fights with a different seed.
    for (int seed = 0, n = 0; n < 24; ++n, ++seed) {
        // Even rounds launch an Alliance wreck and odd ones a Federation wreck, so both are
        // ambushed equally often.
        ArrangeDraws({IntIs(0, 2, n % 2)});
        Open<ENC_POI_WreckageSalvage>();
        EXPECT_THAT(walker.ReadPages()[0], HasSubstr(n % 2 == 0 ? "an Alliance transport ship"
                                                                : "a Federation transport ship"));
        // A seed whose salvage draw is the ambush; the battle's draws follow from it.
        seed = SeedWhere(seed, [] { return engine::Random::Range(0, 3) == 1; });
        ASSERT_TRUE(walker.Pick("Send in a salvage team"));
        const auto pages = walker.ReadPages();
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_TRUE(walker.Choices().empty());
        EXPECT_FALSE(MainControl::IsInBattle()) << "the battle starts when the player continues";
        // The ambush page has no choices, so continuing is what starts the battle.
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
        ASSERT_TRUE(MainControl::IsInBattle());
        const Battle b = Started();
        EXPECT_EQ(b, (Battle{b.fac, 1.2f, {1, 0, 0.5f, 1}, -1.0f}));
        EXPECT_GE(b.fac, 4);
        EXPECT_LE(b.fac, 11);
        factions.insert(b.fac);
        // This battle has no building on its field, unlike the one in the restricted area, whose
        // test expects one.
        EXPECT_FALSE(BattleEnvDB::currentEnvB);
        LeaveBattle();
        EXPECT_FALSE(walker.FeedBattleResult(seed % 2)) << "the hub follows, won or lost";
    }
    // More than three different factions in 24 fights show that the faction is drawn and not
    // fixed.
    EXPECT_GT(factions.size(), 3u);
}

// ---- the restricted area --------------------------------------------------------------------

// The multiplier is drawn when the battle starts, by the attack and by the failed escape alike,
// and reaches both ends; the field always has a building.
TEST_F(POIEventsTest, TheIntrudersStrengthIsDrawnAtEachStartWithinItsRange) {
    struct Case {
        bool escape;
        float draw;
        float difMul;
    };
    // The ends of the draw map to the ends of the range: 0 gives 0.85 and 1 gives 1.2, for both
    // ways into the battle.
    const Case cases[] = {
        {false, 0.0f, 0.85f}, {false, 1.0f, 1.2f}, {true, 0.0f, 0.85f}, {true, 1.0f, 1.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.escape ? "escape" : "attack") << " " << c.draw);
        Open<ENC_POI_RestrictedArea>();
        const auto pages = walker.ReadPages();
        EXPECT_THAT(pages[0], StartsWith("You have accidentally strayed into "));
        EXPECT_THAT(pages[0], HasSubstr(". They don't respond kindly to any intruders. \n\nYou "
                                        "are attacked as soon as you are discovered."));
        EXPECT_THAT(walker.Labels(), ElementsAre("To battle station!", "Try to disengage"));
        if (c.escape) {
            // A draw close to 1 makes the escape fail; the test after this one uses 0 to make it
            // succeed.
            ArrangeDraws({ValueIn(0.99f, 1.0f)});
            ASSERT_TRUE(walker.Pick("Try to disengage"));
            walker.ReadPages();
            // The strength is drawn when the battle starts, so it is arranged after the page about
            // the failed escape has been read and just before continuing.
            ArrangeDraws({ValueIn(c.draw, c.draw)});
            walker.Continue();
        } else {
            ArrangeDraws({ValueIn(c.draw, c.draw)});
            ASSERT_TRUE(walker.Pick("To battle station!"));
        }
        EXPECT_FALSE(walker.IsOpen());
        ASSERT_TRUE(MainControl::IsInBattle());
        const Battle b = Started();
        EXPECT_EQ(b, (Battle{b.fac, c.difMul, {1, 0, 1, 1}, -1.0f}));
        EXPECT_GE(b.fac, 4);
        EXPECT_TRUE(BattleEnvDB::currentEnvB);
        LeaveBattle();
    }
    // Over seeds: two starts of one launch draw apart, each within the range.
    std::set<float> seen;
    // Seeds are used here without arranged draws, so both starts use the generator as it runs on
    // from the launch.
    for (int seed = 0; seed < 30; ++seed) {
        engine::Random::InitState(seed);
        Open<ENC_POI_RestrictedArea>();
        walker.ReadPages();
        ASSERT_TRUE(walker.Pick("To battle station!"));
        const float first = Started().difMul;
        LeaveBattle();
        // The failed escape is called directly to get a second battle out of the same launch. A
        // strength fixed at launch would make the two equal.
        ENC_POI_RestrictedArea::DisengageFail();
        ASSERT_TRUE(MainControl::IsInBattle());
        const float second = Started().difMul;
        LeaveBattle();
        for (const float m : {first, second}) {
            EXPECT_GE(m, 0.85f);
            EXPECT_LE(m, 1.2f);
            seen.insert(m);
        }
        EXPECT_NE(first, second);
    }
    // The loop collects 60 strengths, so more than 50 distinct ones leave little room for a coarse
    // set of steps.
    EXPECT_GT(seen.size(), 50u);
}

TEST_F(POIEventsTest, AnEscapeFromTheRestrictedAreaEndsWithoutABattle) {
    Open<ENC_POI_RestrictedArea>();
    walker.ReadPages();
    // A draw of 0 is the luckiest for the escape, which then ends on a page with no battle behind
    // it.
    ArrangeDraws({ValueIn(0.0f, 0.0f)});
    ASSERT_TRUE(walker.Pick("Try to disengage"));
    const auto pages = walker.ReadPages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_THAT(pages[0], HasSubstr(" You managed to get away."));
    Leave();
    EXPECT_FALSE(MainControl::IsInBattle());
}

// ---- the black market -----------------------------------------------------------------------

TEST_F(POIEventsTest, TheBlackmailFightsWithSurrenderZero) {
    Open<ENC_POI_BlackMarket>();
    const auto pages = walker.ReadPages();
    EXPECT_THAT(pages[0], StartsWith("You have found "));
    EXPECT_THAT(pages[0], HasSubstr(". They seem to be content to do business with you."));
    EXPECT_THAT(walker.Labels(),
                ElementsAre("See what's on offer", "Blackmail them for free stuff", "Leave"));
    // A draw of up to 0.7 makes the dealers fight; the next test takes values from 0.75 upwards,
    // where they give in.
    ArrangeDraws({ValueIn(0.0f, 0.7f)});
    ASSERT_TRUE(walker.Pick("Blackmail them for free stuff"));
    walker.ReadPages();
    EXPECT_TRUE(walker.Choices().empty());
    walker.Continue();
    ASSERT_TRUE(MainControl::IsInBattle());
    const Battle b = Started();
    // A surrender value of 0 sets this battle apart from the bounty, the ambush and the restricted
    // area, which all expect -1.
    EXPECT_EQ(b, (Battle{b.fac, 1.0f, {1, 0, 0, 1}, 0.0f}));
    EXPECT_GE(b.fac, 4);
    LeaveBattle();
    // Even a victory brings no page of its own, so the event ends with the battle.
    EXPECT_FALSE(walker.FeedBattleResult(0));
}

TEST_F(POIEventsTest, ASuccessfulBlackmailGrantsModulesAndWeaponsInStockBeforeThePageCloses) {
    std::set<std::size_t> counts;
    for (int seed = 0, n = 0; n < 20; ++n, ++seed) {
        Open<ENC_POI_BlackMarket>();
        walker.ReadPages();
        // Taken before the blackmail, because the items are in stock before their page is left.
        const int before = OwnedItems();
        // A seed whose blackmail draw gives in; the items' draws follow from it.
        seed = SeedWhere(seed, [] { return engine::Random::Value() >= 0.75f; });
        ASSERT_TRUE(walker.Pick("Blackmail them for free stuff"));
        const auto pages = walker.ReadPages();
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_THAT(pages[0], HasSubstr("\n\nYou have gained the following items."));
        EXPECT_TRUE(walker.Node()->showReward);
        const auto& list = RewardGenerator::GetRewardItemList();
        counts.insert(list.size());
        for (const RewardItem& r : list) {
            EXPECT_NE(r.rewardType, RewardItem::kindMech);
            // With neither mechs nor schematics in the list, the stock must grow by exactly the
            // number of rewards.
            EXPECT_FALSE(r.isSchematic);
        }
        ExpectInStock(before);
        Leave();
        EXPECT_FALSE(MainControl::IsInBattle());
    }
    // Over the twenty successes both sizes must have come up, one item and two, and no other.
    EXPECT_EQ(counts, (std::set<std::size_t>{1, 2}));
}

// The dealers' shop opens in the station shop screen and stays there after the encounter ends;
// leaving it returns to the hub.
TEST_F(POIEventsTest, TheDealersShopOpensTheShopScreenAndTheEncounterIsOver) {
    Korvane_UI::UIShop* screen = Korvane_UI::UIShop::instance.Get();
    ASSERT_NE(screen, nullptr) << "the game scene has the station shop screen";
    Open<ENC_POI_BlackMarket>();
    walker.ReadPages();
    // Earlier encounters may have logged the same line, so the count is taken first and only the
    // difference of one is checked.
    const int ends = CountLog(engine::LogLevel::Info, " - EncManager.EndEncounter()");
    ASSERT_TRUE(walker.Pick("See what's on offer"));
    EXPECT_FALSE(walker.IsOpen());
    EXPECT_EQ(CountLog(engine::LogLevel::Info, " - EncManager.EndEncounter()"), ends + 1);
    // Half a second of game time lets the change of screens finish before their state is read.
    RunFor(0.5f, 0.02f);
    ASSERT_NE(screen->currentShop, nullptr);
    EXPECT_TRUE(Korvane_UI::UIShop::IsShowing());
    EXPECT_FALSE(Korvane_UI::UIHUB::instance->canvasGroup->Interactable())
        << "the hub stays closed under the shop";
    screen->OnBackButton(nullptr, 0);
    RunFor(0.5f, 0.02f);
    EXPECT_FALSE(Korvane_UI::UIShop::IsShowing());
    EXPECT_TRUE(Korvane_UI::UIHUB::instance->canvasGroup->Interactable()) << "back to the hub";
    // The current shop is remembered after the player has left, to be compared with the one built
    // on the next visit.
    const auto first = screen->currentShop;
    // A later visit builds a new shop.
    Open<ENC_POI_BlackMarket>();
    walker.ReadPages();
    ASSERT_TRUE(walker.Pick("See what's on offer"));
    EXPECT_NE(screen->currentShop, first);
    EXPECT_EQ(ENC_POI_BlackMarket::count, 2);
}

// ---- battles played ------------------------------------------------------------------------

// Each event that fights, opened as the director opens it and played by the automatic player:
// its seeded picks, the hangar's launch, the battle ended through the battle controller, the
// report, and whatever page the result brings. Afterwards nothing is left open and the clock
// runs again.
TEST_F(POIEventsTest, TheEventsBattlesArePlayedFromTheHangarAndTheCampaignGoesOn) {
    // The new campaign's briefing comes up once the sector is built; it is put away first.
    if (RunUntil([] { return Korvane_UI::UIEncounter::IsShowing(); }, 3.0f, 0.02f))
        Korvane_UI::UIEncounter::Hide();
    RunFor(0.3f, 0.02f);
    for (const int id : {ENC_POI_Bounty::ID, ENC_POI_WreckageSalvage::ID,
                         ENC_POI_RestrictedArea::ID, ENC_POI_BlackMarket::ID}) {
        // Until the automatic player has won one battle and lost one.
        int won = 0;
        // Both totals start again for each event, so every one of the four has to show a victory
        // and a defeat of its own.
        int lost = 0;
        // The loop stops as soon as both outcomes have been seen and gives up after seed 59; the
        // checks behind it then tell which outcome is missing.
        for (std::uint32_t seed = 1; seed < 60 && (won == 0 || lost == 0); ++seed) {
            SCOPED_TRACE("id " + std::to_string(id) + ", seed " + std::to_string(seed));
            // Crew, mechs and stores are set up again for each seed, so the losses of one battle
            // do not weigh on the next.
            CrewOf(4);
            for (int slot = 0; slot < M::playerUnitLimit; ++slot)
                if (M::GetPlayerUnit(slot)) M::RemoveUnit(slot);
            for (int i = 0; i < 3; ++i) M::GainNewUnit(14);
            Stock(200, 100, 50);
            // The game and the automatic player are seeded separately. Adding the event's id gives
            // the four events different game seeds for the same round.
            engine::Random::InitState(static_cast<int>(seed) * 7 + id);
            CampaignPlayer player(seed);
            EncManager::OnNormalEncounter(id);
            ASSERT_TRUE(RunUntil([] { return Korvane_UI::UIEncounter::IsShowing(); }, 2.0f, 0.02f))
                << "no page shows";
            // Played until nothing has been open for two seconds.
            float quiet = 0.0f;
            for (float t = 0.0f; t < 120.0f && quiet < 2.0f; t += 0.02f) {
                const bool busy = Korvane_UI::UIEncounter::IsShowing() || MainControl::IsInBattle();
                if (busy) player.Act();
                quiet = busy ? 0.0f : quiet + 0.02f;
                Step(0.02f);
            }
            // Leaving the loop through its limit of 120 seconds means that a window or a battle
            // hung, which fails here.
            ASSERT_GE(quiet, 2.0f) << "the encounter or its battle did not end";
            EXPECT_EQ(player.counts.battlesLaunched, player.counts.battlesEnded);
            won += player.counts.battlesWon;
            // A battle that ended without being won counts as lost.
            lost += player.counts.battlesEnded - player.counts.battlesWon;
            EXPECT_FALSE(MainControl::IsInBattle());
            // The clock is started on purpose and must advance within a second, then it is paused
            // again so that campaign time stands still while the next round is prepared.
            TimeControl::ResumeGame();
            const int before = TimeControl::GetTotalMin();
            RunFor(1.0f, 0.02f);
            EXPECT_GT(TimeControl::GetTotalMin(), before) << "the clock runs again";
            TimeControl::PauseGame();
            RunFor(0.6f, 0.02f);
            // Running the clock may have brought up a new encounter, and the black market can
            // leave its shop open. Both are closed so the next seed starts from the hub.
            if (walker.IsOpen()) walker.PutAway();
            if (Korvane_UI::UIShop::IsShowing())
                Korvane_UI::UIShop::instance->OnBackButton(nullptr, 0);
            RunFor(0.3f, 0.02f);
        }
        EXPECT_GT(won, 0) << "id " << id << ": a battle won";
        EXPECT_GT(lost, 0) << "id " << id << ": a battle lost";
    }
}

}  // namespace
}  // namespace Korvane

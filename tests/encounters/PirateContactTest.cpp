// Pirate fleets and the hunter squadron met on the star map: the investigated fleet is the one
// fought and defeated, a fleet that strikes first has its cooldown restarted by an escape, the
// hunter's page only leads to its battle, and a convoy under attack is settled once, for the
// side the company took, at the engagement the ship stands at.
#include "core/RscControl.h"
#include "core/TimeControl.h"
#include "encounters/ENC_Hostile_Counter.h"
#include "encounters/ENC_Hostile_Engaged.h"
#include "encounters/ENC_Hostile_Investigate.h"
#include "encounters/ENC_Hunted.h"
#include "encounters/EncManager.h"
#include "starmap/SMControl.h"
#include "starmap/SMFloatingObject.h"
#include "starmap/SMGenerator.h"
#include "starmap/SMLocation.h"

#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Ref.h"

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
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

// The star map of the new campaign with its own objects put away, and the test's fleets,
// convoys and engagements placed by hand.
class PirateContactTest : public ContentTest {
protected:
    // Leaves each test with an empty stage: the wait for locations has to come first, as the
    // object lists and location 0 used below belong to the generated map. The ship ends at a plain
    // location, so no fleet or convoy counts as the place it stands at until a test moves it.
    void SetUp() override {
        ContentTest::SetUp();
        // The flag is static and outlives the fixture, so its value is kept for TearDown. With
        // random encounters on, a page the test did not ask for could open in the middle of a
        // scenario.
        randEnc_ = MainControl::enableRandEnc;
        MainControl::enableRandEnc = false;
        ASSERT_TRUE(RunUntil([] { return SMControl::GetLocationCount() > 0; }, 5.0f, 0.02f));
        // The briefing of the new campaign is put away.
        if (RunUntil([] { return Korvane_UI::UIEncounter::IsShowing(); }, 3.0f, 0.02f))
            Korvane_UI::UIEncounter::Hide();
        // Objects are switched off while the lists still name them; after the lists are replaced
        // below, this loop could no longer reach them. Null entries are skipped.
        for (const auto* list : {&SMControl::GetCivilianList(), &SMControl::GetHostileList(),
                                 &SMControl::GetDistressList(), &SMControl::GetPoiList()})
            for (const auto& o : *list)
                if (o) o->SetActive(false);
        // Starting from empty lists lets a test's fleets take hostile indices from 0 and leaves
        // its own signals as the contents of the distress list. The points of interest stay
        // listed, merely inactive.
        SMControl::SetHostileList({});
        SMControl::SetCivillianList({});
        SMControl::SetDistressList({});
        map = SMControl::GetInstance();
        ASSERT_NE(map, nullptr);
        ShipAt(SMControl::GetLocation(0));
    }
    // Restores the flag before the base class tears down, so the next test reads the same setting
    // this one found.
    void TearDown() override {
        MainControl::enableRandEnc = randEnc_;
        ContentTest::TearDown();
    }

    // The fleet is not entered in the hostile list here. Callers do that themselves, because a
    // fleet's position in that list is what currentHostileSMObjIdx refers to.
    SMFloatingObject* Fleet(const glm::vec3& at, int fac) {
        SMFloatingObject* f =
            SMGenerator::instance->SpawnHostile(at, SMControl::GetFloatingObjectParent(), false);
        f->fac = fac;
        f->hostileToPlayer = false;  // stays where it is put
        return f;
    }
    SMFloatingObject* Convoy(const glm::vec3& at) {
        return SMGenerator::instance->SpawnCivilian(at, SMControl::GetFloatingObjectParent(),
                                                    false);
    }
    // A fleet of faction `fac` engaged with a convoy; the distress point that holds them.
    SMFloatingObject* Engagement(const glm::vec3& at, int fac, SMFloatingObject** fleet = nullptr,
                                 SMFloatingObject** convoy = nullptr) {
        // Fleet and convoy share one position and are both listed before the fleet engages. While
        // the engagement lasts the two are inactive, and the distress point stands for them on the
        // map.
        SMFloatingObject* f = Fleet(at, fac);
        SMFloatingObject* c = Convoy(at);
        // Works on a copy of the list and sets it back extended, so a second engagement in the
        // same test keeps the fleets of the first.
        auto hostiles = SMControl::GetHostileList();
        hostiles.emplace_back(f);
        SMControl::SetHostileList(hostiles);
        auto civilians = SMControl::GetCivilianList();
        civilians.emplace_back(c);
        SMControl::SetCivillianList(civilians);
        f->EngageCivObj(c);
        if (fleet) *fleet = f;
        if (convoy) *convoy = c;
        // Relies on EngageCivObj having appended the new point, which makes the last entry the one
        // just created. Callers keep it in a Ref, since a settled point is removed from the map
        // while the test still asks about it.
        return SMControl::GetDistressList().back().Get();
    }
    // Sets the current object and the ship's position together, as the search for an engagement
    // uses both: the object first, distance when that gives none. With a null object the ship
    // keeps its old position.
    void ShipAt(SMObject* obj) {
        map->currentSMObject = obj;
        if (obj) SMControl::GetPlayerT()->SetPosition(obj->GetPos());
    }
    // The Investigate action at the object; its page shows after the director's cue.
    void Investigate(SMObject& obj) {
        EncManager::SetEncType(0);
        obj.Investigate();
        ASSERT_TRUE(RunUntil([] { return Korvane_UI::UIEncounter::IsShowing(); }, 2.0f, 0.02f));
    }
    // One total over the three resources, so a test can see that something was paid without
    // knowing in which of them. Resetting each to 100 gives 300.
    static int Stock() {
        return RscControl::GetCredits() + RscControl::GetParts() + RscControl::GetSupplies();
    }

    // Set in SetUp, which stops if it is null; ShipAt dereferences it without a check.
    SMControl* map = nullptr;

private:
    bool randEnc_ = true;
};

TEST_F(PirateContactTest, DefeatingAnInvestigatedFleetDefeatsThatFleetOnFirstAndLaterVisits) {
    // Different factions tell the fleets apart in the started battle: 5 would mean the index was
    // followed, 9 that the fleet at the ship was.
    SMFloatingObject* earlier = Fleet({-3, 0, 2}, 5);
    SMFloatingObject* found = Fleet({3, 0, 2}, 9);
    SMControl::SetHostileList({earlier, found});
    for (const bool later : {false, true}) {
        SCOPED_TRACE(later ? "a later visit" : "the first visit");
        // Runs the same checks with the flag clear and then set, as a first and a later visit must
        // lead to the same fleet.
        found->investigated = later;
        EncManager::currentHostileSMObjIdx = 0;  // the earlier contact
        ShipAt(found);
        // These counters are static, so the test compares against the values before the visit
        // instead of fixed numbers.
        const int destroyed = EncManager::pirateDestroyed;
        const int count = ENC_Hostile_Investigate::count;
        Investigate(*found);
        EXPECT_EQ(EncManager::currentEncID, ENC_Hostile_Investigate::ID);
        EXPECT_THAT(walker.ReadPages(), ElementsAre(Not(IsEmpty())));
        EXPECT_THAT(walker.Labels(), ElementsAre("Attack", "Leave"));
        ASSERT_TRUE(walker.Pick("Attack"));
        ASSERT_TRUE(MainControl::IsInBattle());
        EXPECT_EQ(Started(), (Battle{9, 1.0f, {1, 0, 0, 1}, 0.0f})) << "the found fleet's pirates";
        LeaveBattle();
        // A result of 0 is a won battle and 1 a lost one. The return value tells whether a page
        // follows; this encounter has none after its battle.
        EXPECT_FALSE(walker.FeedBattleResult(0));
        EXPECT_FALSE(found->IsActive()) << "the found fleet is defeated";
        EXPECT_TRUE(earlier->IsActive()) << "the earlier contact is left alone";
        EXPECT_EQ(EncManager::pirateDestroyed, destroyed + 1);
        EXPECT_EQ(ENC_Hostile_Investigate::count, count + 1);
        // The win switched the fleet off, and the second pass needs it on the map again.
        found->SetActive(true);
    }
}

TEST_F(PirateContactTest, AFleetLostToCoolsDownAndLeavingChangesNothing) {
    SMFloatingObject* fleet = Fleet({3, 0, 2}, 6);
    SMControl::SetHostileList({fleet});
    fleet->investigated = true;
    ShipAt(fleet);
    Investigate(*fleet);
    walker.ReadPages();
    ASSERT_TRUE(walker.Pick("Leave"));
    EXPECT_FALSE(walker.IsOpen());
    // Checked before the second visit, so the cooldown seen at the end can come only from the lost
    // battle and not from leaving.
    EXPECT_TRUE(fleet->canEngage);
    Investigate(*fleet);
    walker.ReadPages();
    ASSERT_TRUE(walker.Pick("Attack"));
    LeaveBattle();
    EXPECT_FALSE(walker.FeedBattleResult(1));
    EXPECT_TRUE(fleet->IsActive());
    EXPECT_FALSE(fleet->canEngage) << "its engage cooldown runs";
}

TEST_F(PirateContactTest, WithoutAFloatingObjectHereTheFleetAtTheHostileIndexIsFought) {
    SMFloatingObject* fleet = Fleet({3, 0, 2}, 10);
    // Faction 4 takes index 0 and faction 10 index 1, so a battle against 10 shows that index 1
    // was used and not simply the first entry.
    SMControl::SetHostileList({Fleet({-3, 0, 2}, 4), fleet});
    ShipAt(SMControl::GetLocation(0));
    EncManager::currentHostileSMObjIdx = 1;
    Open<ENC_Hostile_Investigate>();
    walker.ReadPages();
    ASSERT_TRUE(walker.Pick("Attack"));
    EXPECT_EQ(Started().fac, 10);
    // No result is fed for this battle, which leaves the fleet active and able to engage for the
    // checks in the loop below.
    LeaveBattle();

    // An index that names no fleet: a random hostile faction, and no fleet is touched.
    for (const int idx : {-1, 2, 99}) {
        // The list holds two fleets, so valid indices are 0 and 1: -1 lies below them, 2 is the
        // first past the end and 99 is far beyond.
        EncManager::currentHostileSMObjIdx = idx;
        Open<ENC_Hostile_Investigate>();
        walker.ReadPages();
        ASSERT_TRUE(walker.Pick("Attack"));
        EXPECT_GE(Started().fac, 4);
        EXPECT_LE(Started().fac, 11);
        LeaveBattle();
        const int destroyed = EncManager::pirateDestroyed;
        // A win and a loss are both fed to the same encounter. With no fleet behind the index,
        // neither may raise the defeat count, switch a fleet off or start a cooldown.
        EXPECT_FALSE(walker.FeedBattleResult(0));
        EXPECT_FALSE(walker.FeedBattleResult(1));
        EXPECT_EQ(EncManager::pirateDestroyed, destroyed);
        EXPECT_TRUE(fleet->IsActive());
        EXPECT_TRUE(fleet->canEngage);
    }
}

TEST_F(PirateContactTest, ACounterFightsTheContactsFactionAndItsEscapeRestartsTheCooldown) {
    SMFloatingObject* fleet = Fleet({3, 0, 2}, 8);
    SMControl::SetHostileList({fleet});
    // The faction and the index are set before the page opens, standing in for the contact that
    // would normally lead here.
    ENC_Hostile_Counter::fac = 8;
    EncManager::currentHostileSMObjIdx = 0;
    Open<ENC_Hostile_Counter>();
    EXPECT_THAT(walker.ReadPages(), ElementsAre("The pirate fleet looks primed to attack!"));
    EXPECT_THAT(walker.Labels(), ElementsAre("Engage", "Try to disengage"));
    EXPECT_EQ(walker.TagOf("Try to disengage"), "Navigation");
    ASSERT_TRUE(walker.Pick("Engage"));
    // Kept for comparison: a failed escape has to start the same battle as choosing to engage.
    const Battle engage = Started();
    EXPECT_EQ(engage, (Battle{8, 1.0f, {1, 0, 0, 1}, 0.0f}));
    LeaveBattle();
    EXPECT_FALSE(walker.FeedBattleResult(1));
    EXPECT_FALSE(fleet->canEngage) << "a lost fight cools the fleet down";

    // The contact started the cooldown (3.5 to 5.5 h); three hours on, the escape attempt
    // starts it again, so the fleet still cannot engage six hours after the contact.
    for (const bool escapes : {true, false}) {
        SCOPED_TRACE(escapes ? "escaped" : "caught");
        fleet->HostileCooldown();
        // Three hours is less than the shortest cooldown of 3.5, so the contact's own cooldown is
        // certain to be still running when the escape is tried.
        walker.PassHours(3.0f);
        TimeControl::PauseGame();
        ASSERT_FALSE(fleet->canEngage);
        Open<ENC_Hostile_Counter>();
        walker.ReadPages();
        // The cooldown's length is drawn first, then the escape roll.
        ArrangeDraws({AnyDraw(), escapes ? ValueIn(0.0f, 0.0001f) : ValueIn(0.9999f, 1.0f)});
        // The draws are arranged after the page is read and right before the choice that uses
        // them. A roll near 0 escapes and one near 1 is caught.
        ASSERT_TRUE(walker.Pick("Try to disengage"));
        const std::string page = walker.ReadPage();
        EXPECT_THAT(page, HasSubstr(escapes ? "You managed to get away." : "fight your way out."));
        walker.Continue();
        EXPECT_EQ(MainControl::IsInBattle(), !escapes);
        if (!escapes) {
            EXPECT_EQ(Started(), engage) << "the failed escape fights the same battle";
            LeaveBattle();
        }
        // The restart at hour 3 moves the end to between hour 6.5 and 8.5. At hour 6 the fleet
        // must still be waiting, whereas the first cooldown would have ended by 5.5; at hour 9
        // even the longest new one is over.
        walker.PassHours(3.0f);
        EXPECT_FALSE(fleet->canEngage) << "the cooldown was restarted";
        walker.PassHours(3.0f);
        EXPECT_TRUE(fleet->canEngage);
        TimeControl::PauseGame();
    }

    // The caught case runs last in the loop, so this result belongs to the battle its failed
    // escape started.
    EXPECT_FALSE(walker.FeedBattleResult(0));
    EXPECT_FALSE(fleet->IsActive()) << "a won fight defeats the fleet";
}

TEST_F(PirateContactTest, TheHunterPageHasNoChoicesAndStartsItsBattleAtOnePointOne) {
    const std::vector<std::pair<int, std::string>> powers = {
        {0, "Federation"}, {1, "Alliance"}, {2, "TradeUnion"}};
    for (const auto& [fac, name] : powers) {
        // Set before opening, because both the page's text and the battle's faction are taken from
        // it.
        SMControl::hunterFac = fac;
        Open<ENC_Hunted>();
        EXPECT_THAT(
            walker.ReadPages(),
            ElementsAre("You have been attacked by the hunter squadron sent by the " + name + "."));
        EXPECT_THAT(walker.Choices(), IsEmpty());
        // With no choices on the page, continuing is the sole way on, and it leads into the
        // battle.
        walker.Continue();
        ASSERT_TRUE(MainControl::IsInBattle());
        EXPECT_EQ(Started(), (Battle{fac, 1.1f, {0.25f, 0, 0, 1}, -1.0f}));
        LeaveBattle();
        EXPECT_EQ(Enc<ENC_Hunted>().GetCount(), 0) << "no launch is counted";
    }
    // Both results are fed in turn to the encounter opened last. Unlike an investigated fleet, the
    // hunter has a closing page for a win and for a loss.
    ASSERT_TRUE(walker.FeedBattleResult(0));
    EXPECT_THAT(walker.ReadPages(),
                ElementsAre("That's the last of the hunter squadron, for now."));
    walker.Continue();
    ASSERT_TRUE(walker.FeedBattleResult(1));
    EXPECT_THAT(walker.ReadPages(),
                ElementsAre("You flee with what's left of your squad. Luckily the hunter seems to "
                            "have stopped giving chase."));
    walker.Continue();
    EXPECT_FALSE(walker.IsOpen());

    // A power the save cannot have named: logged, and the Federation's squadron.
    SMControl::hunterFac = 7;
    // Powers 0 to 2 are known, so 7 falls back to 0 in the page's text and in the battle alike.
    Open<ENC_Hunted>();
    EXPECT_THAT(walker.ReadPages(), ElementsAre(HasSubstr("sent by the Federation.")));
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "hunter squadron of unknown power 7"), 1);
    walker.Continue();
    EXPECT_EQ(Started().fac, 0);
    LeaveBattle();
}

TEST_F(PirateContactTest, AWonConvoyBattleAlwaysResolvesForTheConvoy) {
    // Collects the distinct openings of the closing pages over all seeds, to show at the end that
    // both outcomes really came up.
    std::set<std::string> endings;
    for (int seed = 0; seed < 16; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        SMFloatingObject *fleet = nullptr, *convoy = nullptr;
        const engine::Ref<SMFloatingObject> point = Engagement({2, 0, 2}, 7, &fleet, &convoy);
        ShipAt(point.Get());
        // Seeded after the engagement is built and before the page opens, so the text variant and
        // the rolls that follow depend on the seed and repeat from run to run.
        engine::Random::InitState(seed);
        Investigate(*point.Get());
        EXPECT_EQ(EncManager::currentEncID, ENC_Hostile_Engaged::ID);
        const auto first = walker.ReadPages();
        ASSERT_THAT(first,
                    ElementsAre(StartsWith("A group of pirates is attacking a civilian convoy. ")));
        EXPECT_TRUE(first[0].ends_with("about to be overwhelmed.") ||
                    first[0].ends_with("hold its ground, so far..."));
        EXPECT_THAT(walker.Labels(), ElementsAre("Intervene", "Leave"));
        ASSERT_TRUE(walker.Pick("Intervene"));
        // Straight to the fight, or through the bribe's refusal; the pirates may run instead.
        while (walker.IsOpen() && !MainControl::IsInBattle() && (point && point->IsEngaged())) {
            // Each turn reads one stage and moves on: a page without choices is continued, and the
            // bribe offer is refused. The loop ends at a battle, a closed page or an engagement
            // already settled by the pirates running.
            walker.ReadPages();
            if (walker.Choices().empty())
                walker.Continue();
            else
                ASSERT_TRUE(walker.Pick("No"));
        }
        if (!MainControl::IsInBattle()) {
            // The pirates ran, so there is no battle to win. The remaining page is put away so
            // that the next seed starts with none showing, and this seed adds nothing to the
            // endings.
            if (walker.IsOpen()) walker.PutAway();
            continue;
        }
        EXPECT_EQ(Started().fac, 7);
        LeaveBattle();
        // Taken before the result is fed, so that whatever the victory pays shows up as a
        // difference.
        const int stock = Stock();
        ASSERT_TRUE(walker.FeedBattleResult(0));
        EXPECT_FALSE((point && point->IsEngaged()));
        EXPECT_TRUE(convoy->IsActive()) << "the convoy comes back";
        EXPECT_FALSE(fleet->IsActive()) << "the pirates are defeated";
        const auto pages = walker.ReadPages();
        ASSERT_EQ(pages.size(), 1u);
        endings.insert(pages[0].substr(0, 20));
        walker.Continue();
        if (pages[0].find("fleed the scene amid the chaos.") == std::string::npos)
            EXPECT_GT(Stock(), stock) << "the thanks are paid";
        else
            EXPECT_EQ(Stock(), stock);
        // The signal is taken off the list over the following frames, not at the moment the
        // engagement is settled.
        RunFor(0.1f, 0.02f);
        EXPECT_TRUE(SMControl::GetDistressList().empty()) << "the signal is removed";
    }
    EXPECT_EQ(endings.size(), 2u) << "the convoy fled, or thanked the company";
}

TEST_F(PirateContactTest, TheBribeAndTheThanksArePaidWhenTheirPageIsLeft) {
    struct Case {
        bool bribe;  // accepted, or refused with the pirates running
        const char* opening;
    };
    const Case cases[] = {
        {true,
         "The pirate looted what they can and stayed true to their words, they have shared some "
         "of them with you.\n\nYou have gained "},
        {false,
         "Sensing that this is not an easy battle, the pirates turn tail and run. The civilians "
         "are grateful for you to intervene. They have given you something as compensation for "
         "your effort.\n\nYou have gained "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bribe ? "bribe" : "thanks");
        SMFloatingObject *fleet = nullptr, *convoy = nullptr;
        const engine::Ref<SMFloatingObject> point = Engagement({2, 0, 2}, 7, &fleet, &convoy);
        ShipAt(point.Get());
        // Done anew for each case, so the fixed total of 300 below also holds after the first case
        // has paid out.
        RscControl::ResetValue(100, 100, 100);
        Open<ENC_Hostile_Engaged>();
        walker.ReadPages();
        ArrangeDraws({ValueIn(0.71f, 1.0f)});  // the bribe is offered
        ASSERT_TRUE(walker.Pick("Intervene"));
        EXPECT_THAT(walker.ReadPages(),
                    ElementsAre("The pirates detected your presence. They are making you an "
                                "offer. Stay out of the battle and they will give you some share "
                                "of the spoilt.\n\nAccept the offer?"));
        EXPECT_THAT(walker.Labels(), ElementsAre("Yes", "No"));
        if (c.bribe) {
            ASSERT_TRUE(walker.Pick("Yes"));
            EXPECT_FALSE((point && point->IsEngaged()));
            EXPECT_TRUE(fleet->IsActive()) << "the pirates win";
            EXPECT_FALSE(fleet->hostileToPlayer);
            EXPECT_FALSE(convoy->IsActive());
            // Accepting shows one page more than refusing does. It is passed here, so both cases
            // meet at the page that names the gain.
            walker.ReadPages();
            walker.Continue();
        } else {
            // Arranged separately from the offer's draw, as refusing makes a roll of its own: the
            // upper half sends the pirates running.
            ArrangeDraws({ValueIn(0.51f, 1.0f)});  // the pirates run
            ASSERT_TRUE(walker.Pick("No"));
            EXPECT_FALSE((point && point->IsEngaged()));
            EXPECT_FALSE(fleet->IsActive()) << "the convoy wins";
            EXPECT_TRUE(convoy->IsActive());
        }
        const auto pages = walker.ReadPages();
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_THAT(pages[0], StartsWith(c.opening));
        EXPECT_TRUE(walker.Node()->encEndNode);
        EXPECT_EQ(Stock(), 300) << "nothing is paid while the page shows";
        walker.Continue();
        EXPECT_FALSE(walker.IsOpen());
        // The page must name this same number. As the total covers three resources, the match
        // holds when the payment is made in one of them.
        const int gain = Stock() - 300;
        EXPECT_GT(gain, 0);
        EXPECT_THAT(pages[0], HasSubstr(std::to_string(gain) + " "));
        RunFor(0.1f, 0.02f);
    }
}

TEST_F(PirateContactTest, WithTwoDistressSignalsTheEngagedOneAtTheShipIsResolved) {
    SMFloatingObject *farFleet = nullptr, *farConvoy = nullptr;
    SMFloatingObject *nearFleet = nullptr, *nearConvoy = nullptr;
    const engine::Ref<SMFloatingObject> far = Engagement({-4, 0, 2}, 5, &farFleet, &farConvoy);
    const engine::Ref<SMFloatingObject> near = Engagement({2, 0, 2}, 9, &nearFleet, &nearConvoy);
    // The ship stands at the far point, yet the other one is nearer to it.
    map->currentSMObject = far.Get();
    SMControl::GetPlayerT()->SetPosition(near->GetPos());
    // The current object outranks distance: the ship's position is exactly that of the near point,
    // and the far one is still chosen.
    EXPECT_EQ(ENC_Hostile_Engaged::FindEngagement(), far.Get());
    // Investigating the convoy held in an engagement leads to its point.
    map->currentSMObject = farConvoy;
    EXPECT_EQ(ENC_Hostile_Engaged::FindEngagement(), far.Get());
    Investigate(*farConvoy);
    walker.ReadPages();
    ArrangeDraws({ValueIn(0.0f, 0.69f)});  // the pirates attack
    ASSERT_TRUE(walker.Pick("Intervene"));
    EXPECT_THAT(walker.ReadPages(), ElementsAre(HasSubstr("Prepare for battle!")));
    walker.Continue();
    ASSERT_TRUE(MainControl::IsInBattle());
    // Faction 5 belongs to the far fleet and 9 to the near one, so the faction shows which
    // engagement was taken into battle.
    EXPECT_EQ(Started().fac, 5) << "the far point's pirates";
    LeaveBattle();
    ASSERT_TRUE(walker.FeedBattleResult(0));
    EXPECT_FALSE((far && far->IsEngaged()));
    EXPECT_TRUE(farConvoy->IsActive());
    EXPECT_TRUE((near && near->IsEngaged())) << "the other engagement goes on";
    // Still inactive because its engagement still holds it; a convoy returns to the map when its
    // own side wins.
    EXPECT_FALSE(nearConvoy->IsActive());
    walker.ReadPages();
    walker.Continue();
    RunFor(0.1f, 0.02f);

    // Away from any floating object: the nearest engagement.
    ShipAt(SMControl::GetLocation(0));
    // The far engagement is settled by now, which leaves the near one as the engagement to be
    // found from a plain location.
    EXPECT_EQ(ENC_Hostile_Engaged::FindEngagement(), near.Get());
}

TEST_F(PirateContactTest, WithoutAnyEngagementOnlyLeaveIsOffered) {
    ShipAt(SMControl::GetLocation(0));
    Open<ENC_Hostile_Engaged>();
    // SetUp emptied the distress list, so the search finds nothing. The encounter logs this once
    // and opens its page without the choice to intervene.
    EXPECT_EQ(CountLog(engine::LogLevel::Info, "error!?"), 1);
    walker.ReadPages();
    EXPECT_THAT(walker.Labels(), ElementsAre("Leave"));
    ASSERT_TRUE(walker.Pick("Leave"));
    EXPECT_FALSE(walker.IsOpen());
}

TEST_F(PirateContactTest, LeavingOrLosingAtAConvoyKeepsTheEngagement) {
    SMFloatingObject *fleet = nullptr, *convoy = nullptr;
    const engine::Ref<SMFloatingObject> point = Engagement({2, 0, 2}, 7, &fleet, &convoy);
    ShipAt(point.Get());
    Open<ENC_Hostile_Engaged>();
    walker.ReadPages();
    ASSERT_TRUE(walker.Pick("Leave"));
    // Leaving settles nothing, which is why the same point can be opened again below.
    EXPECT_TRUE((point && point->IsEngaged()));
    Open<ENC_Hostile_Engaged>();
    walker.ReadPages();
    ArrangeDraws({ValueIn(0.0f, 0.69f)});
    ASSERT_TRUE(walker.Pick("Intervene"));
    walker.ReadPages();
    walker.Continue();
    LeaveBattle();
    EXPECT_FALSE(walker.FeedBattleResult(1));
    EXPECT_TRUE((point && point->IsEngaged()));
    // Neither side returns to the map after a lost battle: both stay held by the point, ready for
    // another attempt.
    EXPECT_FALSE(fleet->IsActive());
    EXPECT_FALSE(convoy->IsActive());
    // Both visits count, including the first, which was left without a battle.
    EXPECT_EQ(ENC_Hostile_Engaged::count, 2);
}

}  // namespace
}  // namespace Korvane

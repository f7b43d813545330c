// Floating objects on the move: fleets hunting convoys and chasing the ship, contacts and the
// engage cooldown, engagements with their timeout, the player's verdict and a restored one,
// defeat with respawn or for good, and the tooltip.
#include "starmap/SMFloatingObject.h"

#include "core/RscControl.h"
#include "core/TimeControl.h"
#include "encounters/ENC_Hostile_Attacked.h"
#include "encounters/ENC_Hostile_Counter.h"
#include "encounters/ENC_Hunted.h"
#include "encounters/EncManager.h"
#include "starmap/SMControl.h"
#include "starmap/SMGenerator.h"
#include "starmap/SMLocation.h"
#include "starmap/StarMapFixture.h"

#include "platform/Object.h"
#include "platform/Random.h"
#include "support/ArrangedDraws.h"

#include <functional>

#include <glm/geometric.hpp>

namespace Korvane {
namespace {

// Tests store this in the current encounter ID beforehand, so that a contact which opens an
// encounter shows as a change.
constexpr int kNone = -99;

// Every test starts from a single-row sector with the ship at the origin. Fleets and convoys are
// added by hand at chosen distances, so that only the objects a test needs can meet.
class SMFloatingObjectTest : public StarMapTest {
protected:
    void SetUp() override {
        StarMapTest::SetUp();
        RscControl::supplies = 1000;
        BuildScene(std::make_shared<FixedQuest>(5, 1));
        ASSERT_TRUE(RunGeneration());
        parent = SMControl::GetFloatingObjectParent();
        ShipAt({0.0f, 0.0f, 0.0f});
        // The ID is static and would otherwise keep the value left by an earlier test.
        EncManager::currentEncID = kNone;
    }
    // The destination moves along with the ship. Were it left behind, the ship would sail back to
    // it as soon as the clock ran.
    void ShipAt(const glm::vec3& p) {
        ship->GetTransform().SetPosition(p);
        map->destPoint = p;
    }
    // A spawned object standing still (anchored, no set-up routine) until told otherwise.
    SMFloatingObject* Fleet(const glm::vec3& at, float speed = 1.0f) {
        SMFloatingObject* f = generator->SpawnHostile(at, parent, false);
        f->speed = speed;
        // The name and faction are fixed because the tooltip and engagement checks compare against
        // them.
        f->objName = "Red Claws";
        f->fac = 7;
        return f;
    }
    SMFloatingObject* Convoy(const glm::vec3& at, float speed = 0.5f) {
        SMFloatingObject* c = generator->SpawnCivilian(at, parent, false);
        c->speed = speed;
        c->objName = "Ore hauler";
        return c;
    }
    // Lets the fleet's routine make its first pass (0.5 s of real time, then every 0.2 s).
    void Scan() { RunFor(0.75f); }
    // The engagement point that holds a party, or none.
    static SMFloatingObject* PointOf(const SMFloatingObject& party) {
        return party.engagedObj.Get();
    }

    engine::Transform* parent = nullptr;
};

TEST_F(SMFloatingObjectTest, AFleetTargetsTheNearestActiveSlowConvoyInRangeTheEarlierOnATie) {
    SMFloatingObject* fleet = Fleet({0, 0, 0}, 1.0f);
    SMFloatingObject* fast = Convoy({1.0f, 0, 0}, 0.81f);   // faster than 0.8 x the fleet
    SMFloatingObject* docked = Convoy({0, 0, 0.5f}, 0.1f);  // inactive
    SMFloatingObject* first = Convoy({2.0f, 0, 0}, 0.8f);   // exactly 0.8 x, in range
    SMFloatingObject* tie = Convoy({-2.0f, 0, 0}, 0.3f);    // same distance, later in list
    SMFloatingObject* far = Convoy({0, 0, 2.6f}, 0.1f);     // out of range
    docked->SetActive(false);
    // The order of this list settles the tie: both convoys are 2 units away, and the one listed
    // first is taken.
    SMControl::SetCivillianList({fast, docked, first, tie, far});
    Scan();
    // The fast one is nearer at 1 unit but too quick at 0.81, the docked one is nearer still but
    // inactive, and the far one lies beyond the range of 2.5.
    EXPECT_EQ(fleet->hostileTarget, first);

    // Without the one in range only convoys outside 2.5 are left: no target.
    SMFloatingObject* lone = Fleet({20, 0, 0}, 1.0f);
    SMControl::SetCivillianList({Convoy({22.6f, 0, 0}, 0.1f), fast});
    Scan();
    EXPECT_EQ(lone->hostileTarget, nullptr);
}

TEST_F(SMFloatingObjectTest, AChaseStartsOnlyInOpenSpaceWithoutAConvoyTarget) {
    SMLocation* loc = SMControl::GetLocation(0);
    struct Case {
        const char* what;
        bool atLocation;
        bool withTarget;
        bool chases;
    };
    for (const Case c :
         {Case{"open space", false, false, true}, Case{"at a location", true, false, false},
          Case{"with a convoy target", false, true, false}}) {
        SMFloatingObject* fleet = Fleet({2.0f, 0, 0});
        fleet->hostileToPlayer = true;
        // With convoys ruled out, the scan finds no target itself and only the case decides
        // whether there is one.
        fleet->hostileToCivilian = false;
        // A current object means that the ship is at a location, and null means open space.
        map->currentSMObject = c.atLocation ? static_cast<SMObject*>(loc) : nullptr;
        if (c.withTarget) fleet->hostileTarget = Convoy({30, 0, 0});
        Scan();
        EXPECT_EQ(fleet->pursuingPlayer, c.chases) << c.what;
        // The fleet is put away so that it takes no part in the next case.
        fleet->SetActive(false);
    }
}

TEST_F(SMFloatingObjectTest, ContactOpensCounterWhenHeadingForTheFleetElseAttacked) {
    for (const bool heading : {true, false}) {
        SMFloatingObject* fleet = Fleet({0.05f, 0, 0});
        // The two rounds use different factions, so a value left over from the other encounter
        // cannot pass the check.
        fleet->fac = heading ? 5 : 9;
        fleet->pursuingPlayer = true;
        // The fleet is second in the list, so the expected index of 1 cannot be confused with a
        // default of 0.
        SMControl::SetHostileList({Fleet({30, 0, 0}), fleet});
        // Heading for the fleet means that the ship's destination is the fleet's own transform; a
        // point nearby does not count.
        map->destT = heading ? &fleet->GetTransform() : nullptr;
        EncManager::currentEncID = kNone;
        TimeControl::ResumeGame();
        Step();
        EXPECT_TRUE(TimeControl::IsPaused());
        EXPECT_EQ(EncManager::currentEncID,
                  heading ? ENC_Hostile_Counter::ID : ENC_Hostile_Attacked::ID);
        EXPECT_EQ(heading ? ENC_Hostile_Counter::fac : ENC_Hostile_Attacked::fac, fleet->fac);
        EXPECT_EQ(EncManager::currentHostileSMObjIdx, 1);
        // The cooldown: it stands still and reads idle.
        EXPECT_FALSE(fleet->canEngage);
        EXPECT_EQ(fleet->GetTooltipDesp(), "Red Claws\n<I> - idle</I>");
        const glm::vec3 at = fleet->GetPos();
        // The ship is moved 1.5 units away, so a fleet that still gave chase would be seen to
        // move.
        ShipAt({1.5f, 0, 0});
        RunHours(1.0f);
        EXPECT_EQ(fleet->GetPos(), at);
        // Hiding and showing it again (docking, respawn, a battle) ends the cooldown.
        fleet->SetActive(false);
        fleet->SetActive(true);
        EXPECT_TRUE(fleet->canEngage);
        fleet->SetActive(false);
        // The next fleet appears 0.05 from the origin, so the ship has to be back there to touch
        // it.
        ShipAt({0, 0, 0});
    }
}

TEST_F(SMFloatingObjectTest, TheCooldownLastsThreeAndAHalfToFiveAndAHalfHours) {
    SMFloatingObject* fleet = Fleet({10, 0, 0});
    fleet->HostileCooldown();
    // At 3.4 hours even the shortest cooldown of 3.5 is still running; 2.2 hours more make 5.6,
    // past the longest of 5.5.
    RunHours(3.4f);
    EXPECT_FALSE(fleet->canEngage);
    RunHours(2.2f);
    EXPECT_TRUE(fleet->canEngage);
}

TEST_F(SMFloatingObjectTest, TheHunterOpensHuntedAndGoes) {
    SMFloatingObject* hunter = generator->SpawnHunter({0.05f, 0, 0}, nullptr, false);
    // The generator was called directly, so the controller's handle is set by hand.
    SMControl::hunterSquadron = hunter;
    TimeControl::ResumeGame();
    Step();
    EXPECT_EQ(EncManager::currentEncID, ENC_Hunted::ID);
    // The hunter is in no hostile list, so the encounter gets -1 for the fleet's index.
    EXPECT_EQ(EncManager::currentHostileSMObjIdx, -1);
    EXPECT_TRUE(TimeControl::IsPaused());
    // The hunter goes only after the frame of the contact, so one more is needed before the check.
    Step();
    EXPECT_FALSE(SMControl::HasHunter());
}

TEST_F(SMFloatingObjectTest, ACaughtConvoyMakesAnEngagementThatTimesOut) {
    // The two meet 5 units from the ship, which keeps the player out of it.
    SMFloatingObject* fleet = Fleet({0.05f, 0, 5});
    SMFloatingObject* civ = Convoy({0, 0, 5});
    SMControl::SetHostileList({fleet});
    SMControl::SetCivillianList({civ});
    fleet->hostileTarget = civ;
    TimeControl::ResumeGame();
    Step();
    ASSERT_EQ(SMControl::GetDistressList().size(), 1u);
    SMFloatingObject* point = SMControl::GetDistressList()[0].Get();
    EXPECT_EQ(point->GetObject().Name(), "Distress (Engaged)");
    EXPECT_EQ(point->objName, "distress signal\n<I> - civillian under attack!</I>");
    // The distress signal takes over the faction of the attacking fleet.
    EXPECT_EQ(point->fac, 7);
    EXPECT_TRUE(point->engaged);
    EXPECT_EQ(&point->GetTransform().Parent()->GetObject(), &parent->GetObject());
    // Both parties are hidden, and both point back to the engagement, so either one leads to it.
    for (SMFloatingObject* party : {fleet, civ}) {
        EXPECT_FALSE(party->IsActive());
        EXPECT_EQ(party->GetDiversion(), point);
        EXPECT_EQ(PointOf(*party), point);
    }
    RunHours(9.8f);
    EXPECT_TRUE(point->engaged) << "10 to 15 hours";
    TimeControl::ResumeGame();
    // 9.8 hours have passed, and 5.4 more make 15.2, past the longest engagement of 15. An hour is
    // 120 steps of the clock, which turns the hours into seconds for RunUntil.
    ASSERT_TRUE(RunUntil([] { return SMControl::GetDistressList().empty(); },
                         5.4f * 120.0f * TimeControl::stepDuration));
    EXPECT_TRUE(fleet->IsActive());
    EXPECT_EQ(fleet->hostileTarget, nullptr);
    EXPECT_FALSE(fleet->canEngage) << "the fleet cools down";
    // The link must be gone on both sides, or a free fleet would still appear to be held.
    EXPECT_EQ(PointOf(*fleet), nullptr);
    EXPECT_FALSE(civ->IsActive()) << "the convoy is defeated, hidden until its respawn";
    EXPECT_EQ(civ->GetDiversion(), nullptr);
}

TEST_F(SMFloatingObjectTest, AnEngagementHiddenByABattleStillEnds) {
    SMFloatingObject* fleet = Fleet({0.05f, 0, 5});
    SMFloatingObject* civ = Convoy({0, 0, 5});
    fleet->hostileTarget = civ;
    TimeControl::ResumeGame();
    Step();
    ASSERT_EQ(SMControl::GetDistressList().size(), 1u);
    SMFloatingObject* point = SMControl::GetDistressList()[0].Get();
    RunHours(3.0f);
    SMControl::OnBattleStart();
    EXPECT_FALSE(point->IsActive()) << "the point hides with the sector's floating objects";
    SMControl::OnBattleEnd();
    EXPECT_TRUE(point->IsActive());
    EXPECT_FALSE(fleet->IsActive()) << "the parties stay held";
    // This is longer than the longest wait of 15 hours, so the engagement has to be over even if
    // its wait began anew after the battle.
    RunHours(15.2f);
    Step();
    EXPECT_TRUE(SMControl::GetDistressList().empty());
    EXPECT_TRUE(fleet->IsActive());
}

TEST_F(SMFloatingObjectTest, TheVerdictDecidesWhoLoses) {
    for (const bool withConvoy : {true, false}) {
        SMFloatingObject* fleet = Fleet({0, 0, 5});
        fleet->hostileToPlayer = true;
        SMFloatingObject* civ = Convoy({0, 0, 5});
        SMControl::SetHostileList({fleet});
        SMControl::SetCivillianList({civ});
        // The engagement is opened directly, with no contact and no running clock, so only the
        // verdict can end it.
        fleet->EngageCivObj(civ);
        // The new engagement is added at the end of the list.
        SMFloatingObject* point = SMControl::GetDistressList().back().Get();
        // The first argument says whether the player sided with the convoy: true defeats the
        // fleet, false the convoy. The loser is hidden and the winner shows again.
        point->ResolveEngagement(withConvoy, false);
        EXPECT_EQ(civ->IsActive(), withConvoy);
        EXPECT_EQ(fleet->IsActive(), !withConvoy);
        EXPECT_EQ(fleet->hostileToPlayer, withConvoy) << "siding with pirates makes peace";
        if (!withConvoy) {
            EXPECT_FALSE(fleet->canEngage);
        }
        EXPECT_EQ(fleet->GetDiversion(), nullptr);
        EXPECT_EQ(civ->GetEngagedObj(), nullptr);
        // The resolved point leaves the list a frame later, and the next round relies on that.
        Step();
        EXPECT_TRUE(SMControl::GetDistressList().empty());
    }
}

TEST_F(SMFloatingObjectTest, ARestoredEngagementWaitsFiveToSevenAndAHalfHours) {
    SMFloatingObject* fleet = Fleet({0, 0, 5});
    SMFloatingObject* civ = Convoy({1, 0, 5});
    // The point is made and listed by hand, as a restored engagement exists before its parties are
    // handed to it.
    SMFloatingObject* point = generator->SpawnDistress({0, 0, 5}, parent, false);
    SMControl::SetDistressList({point});
    // The last argument marks the engagement as restored, which halves the wait from 10 to 15
    // hours to 5 to 7.5.
    point->EngageRoutine(fleet, civ, true);
    RunHours(4.9f);
    EXPECT_TRUE(point->engaged);
    EXPECT_FALSE(fleet->IsActive());
    // 4.9 hours are just short of the minimum, and 2.7 more make 7.6, past the maximum.
    RunHours(2.7f);
    Step();
    EXPECT_TRUE(SMControl::GetDistressList().empty());
    EXPECT_TRUE(fleet->IsActive());
}

TEST_F(SMFloatingObjectTest, ADefeatedFleetIsAwayOneToOneAndAHalfDaysOrGoneForGood) {
    SMFloatingObject* fleet = Fleet({0, 0, 5});
    // A target is set so that the defeat has one to clear; the fleet must not return still
    // pursuing it.
    fleet->hostileTarget = Convoy({3, 0, 5});
    // The counter is static and may not start at 0, so only its change is checked.
    const std::int32_t before = EncManager::pirateDestroyed;
    fleet->Destroyed();
    EXPECT_EQ(EncManager::pirateDestroyed, before + 1);
    EXPECT_EQ(fleet->hostileTarget, nullptr);
    EXPECT_FALSE(fleet->IsActive());
    // It comes back 3 to 5 units from a location (fleets never dock).
    float nearest = 1e9f;
    for (const auto& l : SMControl::GetLocationList())
        nearest = std::min(nearest, glm::distance(l->GetPos(), fleet->GetPos()));
    EXPECT_GE(nearest, 2.99f);
    // The shortest absence is 2.5 + 24 = 26.5 hours and the longest 6 + 29 = 35. The fleet is
    // looked at after 26.4 hours and again after 35.1.
    RunHours(26.4f);
    EXPECT_FALSE(fleet->IsActive());
    RunHours(8.7f);
    EXPECT_TRUE(fleet->IsActive());

    SMFloatingObject* last = Fleet({0, 0, 6});
    last->enableReset = false;
    last->Destroyed();
    EXPECT_TRUE(last->destroyed);
    // A fleet lost for good is parked far off the map as well as hidden.
    EXPECT_EQ(last->GetPos(), glm::vec3(0, 0, 99999));
    RunHours(40.0f, 0.1f);
    EXPECT_FALSE(last->IsActive());
    // The count has not gone up for this fleet: only a defeat followed by a respawn raised it.
    EXPECT_EQ(EncManager::pirateDestroyed, before + 1);
}

// A defeated fleet stays away 2.5 to 6 hours and 24 to 29 whole days' hours on top: the
// shortest and the longest absence, each ended just after its time.
TEST_F(SMFloatingObjectTest, ADefeatedFleetIsAwayTwentySixAndAHalfToThirtyFiveHours) {
    struct Case {
        float hoursDraw;
        std::uint32_t daysWord;
        float away;
    };
    // The days are drawn as a whole number, so the raw word is arranged: 0 gives the lowest
    // result, 24, and all ones the highest, 29.
    const auto word = [](std::uint32_t w) {
        return testing::Draw{[w](std::uint32_t) { return w; },
                             [w](std::uint32_t x) { return x == w; }};
    };
    for (const Case c : {Case{0.0f, 0u, 26.5f}, Case{1.0f, 0xFFFFFFFFu, 35.0f}}) {
        SCOPED_TRACE(c.away);
        SMFloatingObject* fleet = Fleet({0, 0, 5});
        // The hours are drawn before the days, and the arranged draws have to follow that order.
        testing::ArrangeDraws({testing::ValueIn(c.hoursDraw, c.hoursDraw), word(c.daysWord)});
        fleet->Destroyed();
        // The fleet is checked 0.3 hours before its return and 0.3 hours after it.
        RunHours(c.away - 0.3f);
        EXPECT_FALSE(fleet->IsActive());
        RunHours(0.6f);
        EXPECT_TRUE(fleet->IsActive());
    }
}

TEST_F(SMFloatingObjectTest, ADockingConvoyHidesAndAPointReachedAnchorsIt) {
    SMLocation* loc = SMControl::GetLocation(2);
    // At 0.05 from the location the convoy counts as arrived on the next frame.
    SMFloatingObject* civ = Convoy(loc->GetPos() + glm::vec3(0.05f, 0, 0));
    civ->investigated = true;
    civ->SetDestination(loc, glm::vec3(0.0f));
    TimeControl::ResumeGame();
    Step();
    EXPECT_FALSE(civ->IsActive()) << "docked";
    // Docking clears the mark, so the player can investigate the convoy again when it reappears.
    EXPECT_FALSE(civ->investigated);
    EXPECT_FALSE(civ->reseting) << "its next destination is already chosen";
    // The longest stay is 5 hours, so after 5.1 the convoy has to be out again.
    RunHours(5.1f);
    EXPECT_TRUE(civ->IsActive());

    SMFloatingObject* other = Convoy({0, 0, 8});
    // With no location given, the convoy reaches a bare point. It then stays visible and anchors
    // instead of docking.
    other->SetDestination(nullptr, {0.05f, 0, 8});
    Step();
    EXPECT_TRUE(other->reseting);
    EXPECT_NE(other->GetTooltipDesp().find("anchored"), std::string::npos);
    // A battle cuts the anchoring wait; it starts again when the objects show again.
    SMControl::OnBattleStart();
    SMControl::OnBattleEnd();
    RunHours(1.1f);
    EXPECT_FALSE(other->reseting);
}

// A docked convoy stays hidden 1.5 to 5 game hours: the shortest and the longest stay, each
// looked at just before and just after its end.
TEST_F(SMFloatingObjectTest, ADockedConvoyStaysHiddenOneAndAHalfToFiveHours) {
    // A draw of 0 gives a stay of 1.5 hours and a draw of 1 gives 1.5 + 3.5 = 5.
    for (const float draw : {0.0f, 1.0f}) {
        const float stay = 1.5f + 3.5f * draw;
        SCOPED_TRACE(stay);
        // A frame of running clock first, so that nothing else draws in the docking frame.
        TimeControl::ResumeGame();
        Step();
        SMLocation* loc = SMControl::GetLocation(2);
        SMFloatingObject* civ = Convoy(loc->GetPos() + glm::vec3(0.05f, 0, 0));
        civ->investigated = true;
        civ->SetDestination(loc, glm::vec3(0.0f));
        // The stay is the frame's first draw.
        const testing::Draw d = testing::ValueIn(draw, draw);
        testing::ArrangeDraws({d, d, d, d});
        Step();
        ASSERT_FALSE(civ->IsActive()) << "docked";
        // Small frames, so that the stay's end is seen within 0.02 hours.
        RunHours(stay - 0.04f, 1.0f / 300.0f);
        EXPECT_FALSE(civ->IsActive());
        // It shows again within 0.08 hours; the next destination may take it straight back in.
        int steps = 0;
        // The checks begin 0.04 hours before the end of the stay and go on in steps of 0.01 until
        // 0.04 after it, stopping as soon as the convoy shows.
        for (; steps < 8 && !civ->IsActive(); ++steps) RunHours(0.01f, 1.0f / 300.0f);
        EXPECT_TRUE(civ->IsActive()) << steps;
        TimeControl::PauseGame();
        // The convoy is removed at once, so it can take none of the draws arranged for the next
        // round.
        engine::Object::DestroyNow(&civ->GetObject());
    }
}

// Each pirate fleet a new sector scatters is hostile to the player with a chance of 0.4: its
// draw just under and just over 0.4, and at the ends.
TEST_F(SMFloatingObjectTest, AScatteredFleetIsHostileToThePlayerWithAChanceOfFourTenths) {
    struct Case {
        float draw;
        bool hostile;
    };
    // The first two rows sit 0.002 either side of 0.4, and a draw below it makes the fleet
    // hostile.
    const Case cases[] = {{0.398f, true}, {0.402f, false}, {0.002f, true}, {0.998f, false}};
    quest->hostile = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draw);
        // The fleet's position (x, y, z), its backdrop, its name, then the hostility draw.
        testing::ArrangeDraws({testing::AnyDraw(), testing::AnyDraw(), testing::AnyDraw(),
                               testing::AnyDraw(), testing::AnyDraw(), testing::ValueNear(c.draw)});
        generator->GenerateFloatingItem(false);
        const auto& fleets = SMControl::GetHostileList();
        // The list holds one fleet in every round, as each call starts it afresh.
        ASSERT_EQ(fleets.size(), 1u);
        EXPECT_EQ(fleets[0]->hostileToPlayer, c.hostile);
    }
}

TEST_F(SMFloatingObjectTest, TheTooltipSaysWhatTheObjectDoes) {
    SMLocation* loc = SMControl::GetLocation(0);
    SMFloatingObject* fleet = Fleet({0, 0, 20});
    SMFloatingObject* civ = Convoy({0, 0, 21});
    SMFloatingObject* hunter = generator->SpawnHunter({0, 0, 22}, parent, false);
    SMFloatingObject* poi = generator->SpawnPOI({0, 0, 23}, parent, false);
    hunter->objName = "hunter squadron";
    poi->objName = "point of interest";
    // The tooltip shows one decimal: 0.84 reads as 0.8 and 0.44 as 0.4, while 0.55 as a float lies
    // just above its decimal value and reads as 0.6.
    fleet->speed = 0.84f;
    civ->speed = 0.44f;
    hunter->speed = 0.55f;
    const std::string locName = loc->objName;
    struct Case {
        std::function<void()> setUp;
        SMFloatingObject* obj;
        std::string text;
    };
    // The rows run in order on the same objects and build on each other. The fleet's target from
    // the fourth row is still set in the fifth, where the cooldown takes precedence and the text
    // says idle.
    const std::vector<Case> cases = {
        {[] {}, hunter, "hunter squadron\n<I> - speed: 0.6</I>"},
        {[] {}, poi, "point of interest"},
        {[&] { fleet->canEngage = true; }, fleet,
         "Red Claws\n<I> - looking for target</I>\n<I> - speed: 0.8</I>"},
        {[&] { fleet->hostileTarget = civ; }, fleet,
         "Red Claws\n<I> - pursuing Ore hauler</I>\n<I> - speed: 0.8</I>"},
        {[&] { fleet->canEngage = false; }, fleet, "Red Claws\n<I> - idle</I>"},
        {[] {}, civ, "Ore hauler\n<I> - anchored</I>"},
        {[&] { civ->SetDestination(loc, {}); }, civ,
         "Ore hauler\n <I>- heading to " + locName + "</I>\n<I> - speed: 0.4</I>"},
        {[&] {
             // A destination without a location has no name to show, so the text calls it unknown.
             civ->SetDestination(nullptr, {1, 0, 1});
         },
         civ, "Ore hauler\n <I>- unknown destination</I>\n<I> - speed: 0.4</I>"},
    };
    for (const Case& c : cases) {
        c.setUp();
        EXPECT_EQ(c.obj->GetTooltipDesp(), c.text);
    }
}

TEST_F(SMFloatingObjectTest, ARandomDestinationDrawsLocationDockingRadiusAndDirection) {
    SMFloatingObject* civ = Convoy({0, 0, 0});
    SMFloatingObject* fleet = Fleet({0, 0, 0});
    const auto n = static_cast<std::int32_t>(SMControl::GetLocationList().size());
    // The test takes the draws itself in the expected order, then resets the seed and lets the
    // object draw. A draw added, dropped or moved in RandomDestination would make the two
    // disagree.
    for (std::int32_t seed = 1; seed < 40; ++seed) {
        for (SMFloatingObject* o : {civ, fleet}) {
            engine::Random::InitState(seed);
            const std::int32_t idx = engine::Random::Range(0, n);
            // An object that never docks must not draw the docking value at all. The short circuit
            // keeps the replay in step with that.
            const bool dock = !o->dontDock && engine::Random::Value() >= 0.5f;
            // Docking needs no radius, so none is drawn for it.
            const float r = dock ? 0.0f : engine::Random::Range(3.0f, 5.0f);
            engine::Random::InitState(seed);
            o->RandomDestination();
            const glm::vec3 at = SMControl::GetLocation(idx)->GetPos();
            if (dock) {
                EXPECT_EQ(o->destination, SMControl::GetLocation(idx));
            } else {
                EXPECT_EQ(o->destination, nullptr);
                // Only the distance is compared; the direction is drawn after the radius and left
                // unchecked.
                EXPECT_NEAR(glm::distance(o->destPoint, at), r, 1e-4f);
            }
            EXPECT_FALSE(o->reseting);
        }
    }
}

}  // namespace
}  // namespace Korvane

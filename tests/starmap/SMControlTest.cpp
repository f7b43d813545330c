// The star-map controller: new sectors with their jobs and shops, the reload from a saved
// map random state, clicks and movement, the escape after a fight and the location queries.
#include "starmap/SMControl.h"

#include "core/KVShop.h"
#include "core/KVUnit.h"
#include "core/KVUnitManager.h"
#include "core/KVUnitModule.h"
#include "core/KVUnitWeapon.h"
#include "core/TimeControl.h"
#include "encounters/EncManager.h"
#include "quests/framework/QuestManager.h"
#include "save/KVSaveData.h"
#include "save/SaveLoad.h"
#include "starmap/SMFloatingObject.h"
#include "starmap/SMGenerator.h"
#include "starmap/SMLocation.h"
#include "starmap/StarMapFixture.h"

#include "platform/Random.h"
#include "platform/World.h"
#include "platform/input/Input.h"
#include "support/ArrangedDraws.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>

namespace Korvane {
// A new sector's steps, one at a time.
struct SMControlSteps {
    // Calling one step by itself lets a test arrange exactly the draws that step takes, without
    // those of a whole generation coming before them.
    static void PlaceShops(SMControl& c) { c.PlaceShops(); }
    static void PlaceShip(SMControl& c) { c.PlaceShip(); }
};

namespace {

// No map is built in a common set-up here: each test calls BuildMap with its own quest, since the
// quest decides the lattice and the floating objects. The helpers take snapshots of a sector or
// bring the ship somewhere.
class SMControlTest : public StarMapTest {
protected:
    // The order of the list is kept, so comparing two results also compares which location has
    // which index.
    static std::vector<glm::vec3> Positions() {
        std::vector<glm::vec3> out;
        for (const auto& l : SMControl::GetLocationList()) out.push_back(l->GetPos());
        return out;
    }
    // Name, ID, blueprint and neighbour count are joined into one string, so two sectors compare
    // equal only if all four agree for every location.
    static std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (const auto& l : SMControl::GetLocationList())
            out.push_back(l->objName + "|" + std::to_string(l->ID) + "|" +
                          l->GetObject().GetBlueprint()->name + "|" +
                          std::to_string(l->neighbourList.size()));
        return out;
    }
    glm::vec3 ShipPos() const { return ship->GetTransform().Position(); }
    // Makes the ship stand at a location it has reached.
    void ArriveAt(SMLocation& loc) {
        // The destination and the cleared flag together start a journey, and the clock has to run
        // for the ship to move. Arrival pauses the clock again, so callers that need it running
        // must resume it.
        map->destT = &loc.GetTransform();
        map->reached = false;
        TimeControl::ResumeGame();
        ASSERT_TRUE(RunUntil([&] { return map->reached; }, 200.0f, 0.1f));
    }
};

TEST_F(SMControlTest, ANewSectorPlacesTheShipOnTheNearSideAndLaunchesTheContractLater) {
    // The quest's numbers are the lattice's width and height, then points of interest, convoys,
    // fleets and distress signals: 5 by 3 with 3, 2, 2 and 1.
    BuildMap(std::make_shared<FixedQuest>(5, 3, 3, 2, 2, 1));
    ASSERT_TRUE(RunGeneration());
    // A full 5 by 3 lattice holds 13 locations and a slot may stay empty, hence at least 12.
    EXPECT_GE(SMControl::GetLocationCount(), 12);
    // The ID doubles as the index in the list, which is what lets a saved record be matched to its
    // location by position.
    for (int i = 0; i < SMControl::GetLocationCount(); ++i)
        EXPECT_EQ(SMControl::GetLocation(i)->ID, i);
    EXPECT_LE(ShipPos().x, -13.0f);
    EXPECT_GE(ShipPos().x, -17.0f);
    // The ship begins as having reached its destination although it stands at no location, so the
    // index is -1 while the flag is true.
    EXPECT_TRUE(SMControl::GetReached());
    EXPECT_EQ(SMControl::GetCurrentLocationIndex(), -1);
    EXPECT_EQ(SMControl::GetPoiList().size(), 3u);
    EXPECT_EQ(SMControl::GetCivilianList().size(), 2u);
    EXPECT_EQ(SMControl::GetHostileList().size(), 2u);
    EXPECT_EQ(SMControl::GetDistressList().size(), 1u);
    // Of the two fleets the first may come back after a defeat and the second may not.
    EXPECT_TRUE(SMControl::GetHostile(0)->enableReset);
    EXPECT_FALSE(SMControl::GetHostile(1)->enableReset);
    for (const auto& h : SMControl::GetHostileList()) {
        EXPECT_GE(h->fac, 4);
        EXPECT_LE(h->fac, 11);
    }
    EXPECT_EQ(SMControl::GetPoiList()[0]->objName, "point of interest");
    EXPECT_EQ(quest->launches, 0);
    // The launch is due at 0.75 s: 0.6 s falls short of it, and the 0.3 s after that brings the
    // total to 0.9 s, past it.
    RunFor(0.6f);
    EXPECT_EQ(quest->launches, 0) << "0.5 s of the routine's delay, then 0.25 s more";
    RunFor(0.3f);
    EXPECT_EQ(quest->launches, 1);
    EXPECT_FALSE(map->firstLaunch);
}

TEST_F(SMControlTest, JobsAndShopsFollowTheNumberOfLocations) {
    // Fifteen IDs, 0 to 14, are more than the five jobs that the largest case may hand out.
    EncManager::jobEncIDList.resize(15);
    std::iota(EncManager::jobEncIDList.begin(), EncManager::jobEncIDList.end(), 0);
    BuildMap(std::make_shared<FixedQuest>(5, 1));
    ASSERT_TRUE(RunGeneration());
    struct Case {
        int h, v, n;
        std::set<int> jobs, shops;
    };
    // Each row gives the lattice, the number of locations when it is full, and the job and shop
    // counts allowed for that number. Every further row of the lattice adds four locations here:
    // 5, 9, 13.
    const std::vector<Case> cases = {
        {5, 3, 13, {3, 4, 5}, {4}},
        {5, 2, 9, {2, 3}, {3, 4}},
        {5, 1, 5, {1}, {2}},
    };
    for (const Case& c : cases) {
        quest->h = c.h;
        quest->v = c.v;
        std::set<int> jobsSeen, shopsSeen;
        int sectors = 0;
        // A full lattice of 13 is rare (the empty slot grows likelier with every location).
        for (int seed = 0; seed < 600 && sectors < 6; ++seed) {
            // Each seed gives a repeatable sector. Those with an empty slot are skipped, as the
            // allowed counts hold only for the full number.
            NewSector(seed);
            if (SMControl::GetLocationCount() != c.n) continue;
            ++sectors;
            int jobs = 0, shops = 0;
            for (const auto& l : SMControl::GetLocationList()) {
                // The bool adds 0 or 1, so this counts the locations with a job.
                jobs += l->HasJob();
                shops += l->HasShop();
            }
            EXPECT_FALSE(SMControl::GetLocation(0)->HasJob()) << "location 0 never has a job";
            EXPECT_TRUE(c.jobs.count(jobs)) << c.n << ": " << jobs;
            EXPECT_TRUE(c.shops.count(shops)) << c.n << ": " << shops;
            jobsSeen.insert(jobs);
            shopsSeen.insert(shops);
        }
        // Without a matching sector none of the checks in the loop would have run, and the case
        // would pass without testing anything.
        EXPECT_GT(sectors, 0) << c.n;
    }
}

TEST_F(SMControlTest, TheFirstShopSellsSchematicsUnlessTheCompanyOwnsThemAll) {
    // Before the first contract is done every shop's kind is rolled by the shop itself.
    QuestManager::completedQuest = {0};
    BuildMap(std::make_shared<FixedQuest>(5, 1));
    ASSERT_TRUE(RunGeneration());
    // This counts in whatever sector stands at the time of the call, so it must be called again
    // after each NewSector.
    auto schematicShops = [] {
        int n = 0;
        for (const auto& l : SMControl::GetLocationList())
            if (l->HasShop() && l->GetShop()->IsSchematicShop()) ++n;
        return n;
    };
    for (int seed = 0; seed < 10; ++seed) {
        NewSector(seed);
        EXPECT_GE(schematicShops(), 1) << seed;
    }
    // All three template lists are marked because the shop odds have a schematic entry for each of
    // modules, weapons and units.
    for (const auto& t : KVUnitManager::GetTemplateUnitModuleList()) t->SetOwnedSchematic(true);
    for (const auto& t : KVUnitManager::GetTemplateUnitWeaponList()) t->SetOwnedSchematic(true);
    for (const auto& t : KVUnitManager::GetTemplateUnitList()) t->SetOwnedSchematic(true);
    for (int seed = 0; seed < 10; ++seed) {
        NewSector(seed);
        EXPECT_EQ(schematicShops(), 0) << seed;
        int shops = 0;
        for (const auto& l : SMControl::GetLocationList()) shops += l->HasShop();
        // The shops still open in their usual number; owning the schematics changes only what they
        // sell.
        EXPECT_EQ(shops, 2);
    }
}

TEST_F(SMControlTest, ShopsAreStockedAFrameAfterTheyOpen) {
    BuildMap(std::make_shared<FixedQuest>(5, 1));
    ASSERT_TRUE(RunGeneration());
    std::vector<std::shared_ptr<KVShop>> shops;
    for (const auto& l : SMControl::GetLocationList())
        if (l->HasShop()) shops.push_back(l->GetShop());
    ASSERT_EQ(shops.size(), 2u);
    // A caller that opens a shop and reads its list in the same frame gets an empty one.
    for (const auto& s : shops) EXPECT_TRUE(s->GetItemList().empty());
    Step();
    for (const auto& s : shops) EXPECT_FALSE(s->GetItemList().empty());
}

TEST_F(SMControlTest, AReloadRebuildsTheSavedLayoutAndDrawsNothingAfterIt) {
    BuildMap(std::make_shared<FixedQuest>(6, 3, 4, 5, 2, 2));
    ASSERT_TRUE(RunGeneration());
    const std::vector<std::string> names = Names();
    const std::vector<glm::vec3> positions = Positions();
    // This is the random state the layout was rolled from, not the state after it. Starting from
    // it again must give the same locations.
    const engine::Random::State seed = SMControl::GetRandSeedMap();

    KVSaveData record(false);
    record.KV_SaveValid = true;
    // StateToJson writes the generator's current state, so the sector's seed has to be made
    // current before it is saved.
    engine::Random::SetState(seed);
    record.SM_RandSeed = engine::Random::StateToJson();
    record.SM_PlayerPos_X = -3.0f;
    record.SM_DestReached = true;
    // A record with one location more than the sector: only existing ones take state.
    record.SM_LocationList.resize(names.size() + 1);
    record.SM_LocationList[2].investigated = true;
    record.SM_LocationList[2].jobEncID = 4;
    record.SM_LocationList[2].jobRewardType = 1;
    record.SM_LocationList[2].jobRewardValue = 33;
    // The ID -1 stands for no job and no quest. Every other entry is set to it explicitly, so that
    // only location 2 brings a job back.
    for (std::size_t i = 0; i < record.SM_LocationList.size(); ++i)
        if (i != 2) record.SM_LocationList[i].jobEncID = record.SM_LocationList[i].questEncID = -1;
    record.SM_LocationList[2].questEncID = -1;
    // The record must be in place before the map is built again, because it is read while the
    // sector is being generated.
    SaveLoad::restoreSource = record;
    TearDownMap();
    // This flag picks the reload over a new game. With it left true the build would roll a new
    // sector.
    MainControl::startNewGame = false;
    // Moving the generator elsewhere shows that the layout comes from the record and not from a
    // state left over by chance.
    engine::Random::InitState(12345);  // whatever state the game is in

    BuildMap(quest);
    ASSERT_TRUE(RunGeneration());
    // The state is taken straight after generation, before a frame or another call can draw. The
    // comparison further down rests on it.
    const engine::Random::State afterReload = engine::Random::GetState();
    EXPECT_EQ(Names(), names);
    // The positions are compared exactly, with no tolerance, since the same state must lead
    // through the same arithmetic.
    EXPECT_EQ(Positions(), positions);
    EXPECT_EQ(SMControl::GetRandSeedMap(), seed);
    EXPECT_TRUE(SMControl::GetPoiList().empty()) << "floating objects come from the save";
    EXPECT_TRUE(SMControl::GetCivilianList().empty());
    SMLocation* restored = SMControl::GetLocation(2);
    EXPECT_TRUE(restored->investigated);
    EXPECT_EQ(restored->jobEncID, 4);
    EXPECT_EQ(restored->jobRewardValue, 33) << "a restored job draws no new reward";
    EXPECT_FLOAT_EQ(ShipPos().x, -3.0f);
    // The record holds one entry too many, which gives a single warning and leaves the rest of the
    // restore unharmed.
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "locations, the rebuilt one"), 1);

    // The layout alone from the same state ends in the same state: nothing else drew.
    engine::Random::SetState(seed);
    // The arguments must equal the quest's own width and height, or the generator would take a
    // different number of draws.
    SMGenerator::Generate(6, 3);
    EXPECT_EQ(engine::Random::GetState(), afterReload);
    RunFor(0.6f);
    // A reload fills the quest's encounters but does not launch the contract a second time.
    EXPECT_EQ(quest->populated, 1);
    EXPECT_EQ(quest->launches, 0);
}

// A reload's contract markers are on the map, and take the bar's clicks, as soon as the sector
// stands rebuilt: the quest's encounters are filled by then (once), not after the delay that
// follows.
TEST_F(SMControlTest, AReloadFillsTheQuestsEncountersBeforeItsMarkersCanBeReached) {
    BuildMap(std::make_shared<FixedQuest>(4, 2));
    ASSERT_TRUE(RunGeneration());
    KVSaveData record(false);
    record.KV_SaveValid = true;
    engine::Random::SetState(SMControl::GetRandSeedMap());
    record.SM_RandSeed = engine::Random::StateToJson();
    record.SM_DestReached = true;
    // The record has as many entries as the sector has locations, so here the two counts agree.
    record.SM_LocationList.resize(SMControl::GetLocationList().size());
    for (auto& loc : record.SM_LocationList) loc.jobEncID = loc.questEncID = -1;
    // Encounter 0 is a real index, unlike -1, and makes location 1 carry the quest's marker.
    record.SM_LocationList[1].questEncID = 0;
    SaveLoad::restoreSource = record;
    TearDownMap();
    MainControl::startNewGame = false;

    BuildMap(quest);
    ASSERT_TRUE(RunGeneration());
    ASSERT_TRUE(SMControl::GetLocation(1)->HasQuest()) << "the marker is restored";
    // No time has passed since the generation ended, so the encounters must have been filled
    // within it.
    EXPECT_EQ(quest->populated, 1) << "a marker with no encounter behind it";
    RunFor(0.6f);
    // The delayed part of the reload has run by now, and it must not fill them a second time.
    EXPECT_EQ(quest->populated, 1);
    EXPECT_EQ(quest->launches, 0);
}

TEST_F(SMControlTest, AnUnreadableSavedStateGivesAFreshSector) {
    KVSaveData record(false);
    record.KV_SaveValid = true;
    // This is well-formed JSON, but a state of four zeros is refused. The game warns once and
    // rolls a sector from a state of its own.
    record.SM_RandSeed = std::string("{\"s0\":0,\"s1\":0,\"s2\":0,\"s3\":0}");
    SaveLoad::restoreSource = record;
    MainControl::startNewGame = false;
    BuildMap(std::make_shared<FixedQuest>(5, 2));
    ASSERT_TRUE(RunGeneration());
    EXPECT_GE(SMControl::GetLocationCount(), 8);
    EXPECT_NE(SMControl::GetRandSeedMap(), (engine::Random::State{0, 0, 0, 0}));
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "not readable"), 1);
}

TEST_F(SMControlTest, ClicksCloseInTimeAndPlaceStartTheClock) {
    BuildMap(std::make_shared<FixedQuest>(5, 1));
    ASSERT_TRUE(RunGeneration());
    // The gap is in seconds and the distance in screen pixels; the flag says whether the second
    // click starts the clock.
    struct Case {
        float gap;
        float apart;
        bool runs;
    };
    // Each limit lies between two rows: 0.2 s is quick enough and 0.3 s is not, 50 pixels are
    // close enough and 150 are not, even at 0.1 s.
    for (const Case c :
         {Case{0.2f, 50.0f, true}, Case{0.3f, 50.0f, false}, Case{0.1f, 150.0f, false}}) {
        // The clock is paused at the start of each case, so if it runs afterwards the double click
        // started it.
        TimeControl::PauseGame();
        const glm::vec2 a = ScreenOf({0.0f, 0.0f, 5.0f});
        Click(a);
        // One click already sets a destination, so the ship no longer counts as arrived even while
        // the clock stands.
        EXPECT_FALSE(map->reached);
        // Two frames at 60 a second are taken off for the first click itself, so a gap of 0.2 s
        // leaves about 0.167 s to wait.
        RunFor(c.gap - 2.0f / 60.0f);
        Click(a + glm::vec2(c.apart, 0.0f));
        EXPECT_EQ(!TimeControl::IsPaused(), c.runs) << c.gap << " " << c.apart;
        EXPECT_EQ(map->destTType, -1) << "the map plane";
        // A second's rest keeps the last click of one case from pairing with the first click of
        // the next.
        RunFor(1.0f);
    }
}

TEST_F(SMControlTest, APressOverTheInterfaceSetsNoDestinationUntilReleased) {
    BuildMap(std::make_shared<FixedQuest>(5, 1));
    ASSERT_TRUE(RunGeneration());
    const glm::vec3 before = SMControl::GetDestPoint();
    bool overUI = true;
    // The query captures the flag by reference, so changing it below changes the answer for later
    // events.
    engine::Input::SetOverUIQuery([&](int, const glm::vec2&) { return overUI; });
    const glm::vec2 p = ScreenOf({2.0f, 0.0f, 4.0f});
    engine::Input::Queue(engine::InputEvent::MouseMove(p));
    engine::Input::Queue(engine::InputEvent::MouseButton(0, true, p));
    Step();
    // The pointer is off the interface now but the button is still held. The press began over the
    // interface, so it stays blocked until the release.
    overUI = false;
    EXPECT_TRUE(map->disableCast);
    EXPECT_EQ(SMControl::GetDestPoint(), before);
    engine::Input::Queue(engine::InputEvent::MouseButton(0, false, p));
    Step();
    EXPECT_FALSE(map->disableCast);
    // The wait is longer than the double-click time, so the next click counts as a single one.
    RunFor(0.5f);
    Click(p);
    // The point went from the map to the screen and back, so only a close match can be expected.
    EXPECT_NEAR(SMControl::GetDestPoint().x, 2.0f, 0.05f);
    EXPECT_NEAR(SMControl::GetDestPoint().z, 4.0f, 0.05f);
    // The query is global and refers to a local of this test, so it has to be taken out before
    // that local goes.
    engine::Input::SetOverUIQuery({});
}

TEST_F(SMControlTest, TheShipMovesOnlyWhileTheClockRunsAndArrivalPausesIt) {
    BuildMap(std::make_shared<FixedQuest>(5, 1));
    ASSERT_TRUE(RunGeneration());
    SMLocation* target = SMControl::GetLocation(0);
    Click(ScreenOf(target->GetPos()));
    // Type 0 means a location, and the ID is then its index in the location list.
    EXPECT_EQ(SMControl::GetDestTType(), 0);
    EXPECT_EQ(SMControl::GetDestTID(), 0);
    const glm::vec3 start = ShipPos();
    RunFor(2.0f);
    EXPECT_EQ(ShipPos(), start) << "paused: no movement";
    TimeControl::ResumeGame();
    ASSERT_TRUE(RunUntil([&] { return map->reached; }, 200.0f, 0.1f));
    EXPECT_TRUE(TimeControl::IsPaused());
    // The ship stops within 0.125 of its target and not exactly on it, so code after an arrival
    // must allow for that distance.
    EXPECT_LE(glm::distance(ShipPos(), target->GetPos()), 0.125f);
    EXPECT_EQ(SMControl::GetCurrentSMObject(), target);
    EXPECT_EQ(SMControl::GetCurrentLocation(), target);
    EXPECT_EQ(SMControl::GetCurrentLocationIndex(), 0);
    EXPECT_TRUE(SMControl::InLocation());
    EXPECT_EQ(SMControl::GetCurSmoType(), 0);
}

TEST_F(SMControlTest, RunFromBattleJumpsThenHeadsOnAndKeepsTheFightSite) {
    BuildMap(std::make_shared<FixedQuest>(5, 1));
    ASSERT_TRUE(RunGeneration());
    SMLocation* site = SMControl::GetLocation(1);
    ArriveAt(*site);
    const glm::vec3 before = ShipPos();
    SMControl::RunFromBattle();
    // The escape has two parts: an immediate jump of 1.5 units, then a new destination 5 units
    // from where the jump ended.
    EXPECT_NEAR(glm::distance(ShipPos(), before), 1.5f, 1e-4f);
    EXPECT_NEAR(glm::distance(SMControl::GetDestPoint(), ShipPos()), 5.0f, 1e-4f);
    // The new destination is a bare point, so there is no transform to follow.
    EXPECT_EQ(SMControl::GetDestT(), nullptr);
    TimeControl::ResumeGame();
    Step(0.1f);
    // The field is emptied once the ship is away, yet the accessor below still answers with the
    // site of the fight. Callers that need the site must use the accessor.
    EXPECT_EQ(map->currentSMObject, nullptr) << "more than 0.1 from the site";
    EXPECT_EQ(SMControl::GetCurrentSMObject(), site);
    // The distance is measured directly here, as this journey ends without the usual pause.
    ASSERT_TRUE(
        RunUntil([&] { return glm::distance(ShipPos(), SMControl::GetDestPoint()) <= 0.125f; },
                 100.0f, 0.1f));
    // A little more time passes so that a late pause would show.
    RunFor(0.2f);
    EXPECT_FALSE(TimeControl::IsPaused()) << "no arrival pause after an escape";
}

TEST_F(SMControlTest, TheFarPickIsAmongTheFurthestAndTiesGoToTheLowerIndex) {
    BuildMap(std::make_shared<FixedQuest>(5, 3));
    ASSERT_TRUE(RunGeneration());
    std::set<int> picked;
    int sectors = 0;
    for (int seed = 0; seed < 600 && sectors < 3; ++seed) {
        NewSector(seed);
        if (SMControl::GetLocationCount() != 13) continue;
        ++sectors;
        // This ranks all 13 locations from the ship outwards in reverse, so the position of an
        // index in it is its rank.
        const auto far = SMControl::GetFurthestFromPlayerLocationsIdx(13);
        for (int i = 0; i < 20; ++i) {
            const int idx = SMControl::GetFurtherestOrEquivalentLocIdx();
            // An index missing from the ranking would give 13 here and fail the check, just as a
            // location that is too near would.
            const auto rank = std::find(far.begin(), far.end(), idx) - far.begin();
            EXPECT_LT(rank, 5);
            picked.insert(static_cast<int>(rank));
        }
        // Ordered from the furthest inwards.
        for (std::size_t i = 1; i < far.size(); ++i)
            EXPECT_GE(glm::distance(SMControl::GetLocation(far[i - 1])->GetPos(), ShipPos()),
                      glm::distance(SMControl::GetLocation(far[i])->GetPos(), ShipPos()));
    }
    ASSERT_GT(sectors, 0);
    // With an even chance of the fifth place, twenty picks in a single sector miss it about once
    // in a million.
    EXPECT_TRUE(picked.count(4)) << "the fifth furthest half of the time";

    // Two locations sharing an x: the lower index first; surplus rounds give 0.
    SMControl::GetLocation(3)->SetPos({-30.0f, 0.0f, 1.0f});
    SMControl::GetLocation(7)->SetPos({-30.0f, 0.0f, -1.0f});
    EXPECT_EQ(SMControl::GetNearestLocationsIdx(2), (std::vector<std::int32_t>{3, 7}));
    // There are at most 13 locations, so with 15 asked for the last rounds find none left and add
    // 0 each.
    EXPECT_EQ(SMControl::GetNearestLocationsIdx(15).back(), 0);
    EXPECT_EQ(SMControl::GetFurthestFromPlayerLocationsIdx(0).size(), 0u);
}

TEST_F(SMControlTest, WithOneLocationTheFarPickIsItAndWithNoneItIsNone) {
    BuildMap(std::make_shared<FixedQuest>(5, 1));
    ASSERT_TRUE(RunGeneration());
    // A generated sector is never this small, so the list is cut by hand.
    map->locationList.resize(1);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(SMControl::GetFurtherestOrEquivalentLocIdx(), 0);
    map->locationList.clear();
    // With nothing to pick from, the index is -1 and the pointer null. Callers have to check for
    // that before using either.
    EXPECT_EQ(SMControl::GetFurtherestOrEquivalentLocIdx(), -1);
    EXPECT_EQ(SMControl::GetFurtherestOrEquivalentLoc(), nullptr);
    SMControl::PortToRandomLocation();  // below two locations: nothing, and no endless draw
    EXPECT_EQ(SMControl::GetDestinationIndex(), -1);
}

TEST_F(SMControlTest, TheHunterIsSpawnedOnceTenUnitsFromTheShip) {
    BuildMap(std::make_shared<FixedQuest>(5, 1));
    ASSERT_TRUE(RunGeneration());
    EXPECT_FALSE(SMControl::HasHunter());
    SMControl::SpawnHunter();
    ASSERT_TRUE(SMControl::HasHunter());
    SMFloatingObject* hunter = SMControl::hunterSquadron.Get();
    EXPECT_NEAR(glm::distance(hunter->GetPos(), ShipPos()), 10.0f, 1e-3f);
    // The hunter stands outside the floating-object parent, which holds the convoys and fleets and
    // is switched off during a battle.
    EXPECT_EQ(hunter->GetTransform().Parent(), nullptr);
    SMControl::SpawnHunter();
    EXPECT_EQ(SMControl::hunterSquadron.Get(), hunter);
    EXPECT_EQ(engine::FindFirstOfType<SMControl>(), map);
    // The count goes over the whole world, so a second hunter that the controller's handle does
    // not point to would be found as well.
    int hunters = 0;
    for (engine::Component* c : engine::World::AllComponents())
        if (auto* f = dynamic_cast<SMFloatingObject*>(c); f && f->IsHunter()) ++hunters;
    EXPECT_EQ(hunters, 1);
    // Type 4 is the hunter. It belongs to no list, so its index is -1.
    EXPECT_EQ(SMControl::GetFloatingObjTypeNIdx(&hunter->GetTransform()), glm::ivec2(4, -1));
}

TEST_F(SMControlTest, TheBattleHidesTheMapAndItsEndShowsItAgain) {
    BuildMap(std::make_shared<FixedQuest>(5, 1, 1, 1));
    ASSERT_TRUE(RunGeneration());
    engine::Object& locations = map->locationParentT->GetObject();
    SMControl::OnBattleStart();
    // Each object's own flag is checked, since the three are switched separately.
    EXPECT_FALSE(ship->ActiveSelf());
    EXPECT_FALSE(locations.ActiveSelf());
    EXPECT_FALSE(SMControl::GetFloatingObjectParent()->GetObject().ActiveSelf());
    SMControl::OnBattleEnd();
    EXPECT_TRUE(ship->ActiveSelf());
    EXPECT_TRUE(locations.ActiveSelf());
    EXPECT_TRUE(SMControl::GetFloatingObjectParent()->GetObject().ActiveSelf());
}

// The second shop's kind weighs module 1, weapon 0.5, unit 0.25 and the schematics 2, 1 and 0.5:
// its draw just either side of the unit share's two ends.
TEST_F(SMControlTest, TheSecondShopSellsUnitsForAQuarterOfItsWeight) {
    QuestManager::completedQuest = {0};
    BuildMap(std::make_shared<FixedQuest>(5, 1));
    ASSERT_TRUE(RunGeneration());
    const std::vector<float> odds{1.0f, 0.5f, 0.25f, 2.0f, 1.0f, 0.5f};
    // The filter changes the list it is given, so it works on a copy and the original stays for
    // the comparison.
    std::vector<float> filtered = odds;
    ASSERT_EQ(KVShop::FilterShopOddsList(filtered), odds) << "the company lacks schematics";
    struct Case {
        float at;  // where the draw falls in the total weight 5.25
        _ShopItemType kind;
    };
    // The shares end at 1 for modules, 1.5 for weapons and 1.75 for units, with the schematics
    // above. A draw of 1.505 therefore gives units and 1.755 module schematics. The tolerance of
    // 0.0002 is about 0.001 of the total weight, well inside the 0.005 to each edge.
    const Case cases[] = {{1.495f, _ShopItemType::weapon},
                          {1.505f, _ShopItemType::unit},
                          {1.745f, _ShopItemType::unit},
                          {1.755f, _ShopItemType::moduleS}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        // The shops of the round before are removed, so the two counted below both come from this
        // call.
        for (const auto& l : SMControl::GetLocationList()) l->ClearShop();
        // Two shops among five locations; the first sells module schematics (its draw 0).
        testing::ArrangeDraws({testing::AnyDraw(), testing::ValueIn(0.0f, 0.0f),
                               testing::ValueNear(c.at / 5.25f, 0.0002f)});
        SMControlSteps::PlaceShops(*map);
        std::vector<_ShopItemType> kinds;
        for (const auto& l : SMControl::GetLocationList())
            if (l->HasShop()) kinds.push_back(l->GetShop()->type);
        ASSERT_EQ(kinds.size(), 2u);
        // Which location gets which shop is left open by the first draw, so both lists are sorted
        // before they are compared.
        std::sort(kinds.begin(), kinds.end());
        std::vector<_ShopItemType> want{_ShopItemType::moduleS, c.kind};
        std::sort(want.begin(), want.end());
        EXPECT_EQ(kinds, want);
    }
}

// A new sector puts the ship at x in [-17, -13] and z in [-9, 9]: the four corners of the range.
TEST_F(SMControlTest, TheShipStartsWithinItsRangeOnTheFarSide) {
    BuildMap(std::make_shared<FixedQuest>(5, 1));
    ASSERT_TRUE(RunGeneration());
    struct Case {
        float xDraw, zDraw;
        glm::vec3 at;
    };
    // The x draw runs from -13 down to -17 and the z draw from -9 up to 9, so a draw of 0 for x is
    // the edge nearer the middle.
    const Case cases[] = {{0.0f, 0.0f, {-13.0f, 0, -9.0f}},
                          {1.0f, 1.0f, {-17.0f, 0, 9.0f}},
                          {0.0f, 1.0f, {-13.0f, 0, 9.0f}},
                          {1.0f, 0.0f, {-17.0f, 0, -9.0f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.at.x << ", " << c.at.z);
        testing::ArrangeDraws(
            {testing::ValueIn(c.xDraw, c.xDraw), testing::ValueIn(c.zDraw, c.zDraw)});
        // The step draws x first and then z, the order in which the draws were arranged.
        SMControlSteps::PlaceShip(*map);
        const glm::vec3 p = ShipPos();
        EXPECT_NEAR(p.x, c.at.x, 1e-4f);
        EXPECT_NEAR(p.z, c.at.z, 1e-4f);
    }
}

}  // namespace
}  // namespace Korvane

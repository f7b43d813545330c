// Turns, wake-up, losses, joins and deployment on a real grid.
#include "tactics/battle/FactionManager.h"

#include "tactics/battle/Dravik.h"
#include "tactics/battle/FactionSpawnInfo.h"
#include "tactics/battle/TurnControl.h"
#include "tactics/grid/GridManager.h"
#include "tactics/grid/Tile.h"
#include "tactics/units/Unit.h"

#include "platform/Object.h"
#include "platform/Random.h"

#include "../grid/GridFixture.h"

#include <set>
#include <vector>

namespace Korvane {
namespace {

// Runs the faction manager against units on a real grid: waking hostiles, keeping the selection
// and the turn right as units or sides are lost, adding and restoring units, and deploying waiting
// ones. Most tests place units on tiles and call SetupFaction before they cause a loss or read a
// count. The deployment tests instead mark tiles with a faction's area and queue inactive units
// for AutoDeployFaction. Grid and manager stay the same within a test, so looped cases must undo
// their own changes. The last two tests use a Faction and a spawn recipe directly.
class FactionManagerTest : public grid_test::GridFixture {
protected:
    void SetUp() override {
        GridFixture::SetUp();
        MakeGrid(1.5f);
    }
    // A tile at exactly `d` hex steps from `from`.
    static Tile* AtDistance(Tile* from, int d) {
        // The first match in grid order is returned, and null when there is none, so callers
        // assert the result before using it.
        for (Tile* t : GridManager::GetTileList())
            if (t->walkable && GridManager::GetDistance(from, t, false) == d) return t;
        return nullptr;
    }
    // A unit waiting to be deployed, inactive at the parking spot.
    Unit& Waiting(int faction) {
        engine::Object& obj = engine::Object::Create("Unit", &battle->GetTransform());
        // Switched off before the component is added, so the unit has never been active when
        // deployment takes it; deployment is expected to switch it on.
        obj.SetActive(false);
        Unit& u = obj.AddComponent<Unit>();
        factions->factionList[static_cast<std::size_t>(faction)].startingUnitList.emplace_back(&u);
        return u;
    }
    // The first n walkable tiles of the grid become faction's deploy area.
    std::vector<Tile*> Area(int faction, int n) {
        std::vector<Tile*> out;
        // Tiles are marked in grid order, so repeated calls pick the same ones. A grid with fewer
        // than n walkable tiles gives a shorter list.
        for (Tile* t : GridManager::GetTileList())
            if (t->walkable && static_cast<int>(out.size()) < n) {
                t->deployAreaID = faction;
                out.push_back(t);
            }
        return out;
    }
};

TEST_F(FactionManagerTest, HostilesWakeBelowSevenStepsAndLaterByAMove) {
    Unit& player = PlaceUnit(9, 0);
    // Six and seven steps lie on either side of the waking limit: the first hostile must wake
    // during setup, the second must not.
    Tile* six = AtDistance(T(9), 6);
    Tile* seven = AtDistance(T(9), 7);
    ASSERT_TRUE(six && seven);
    Unit& near = PlaceUnit(six->index, 1);
    Unit& far = PlaceUnit(seven->index, 1);
    FactionManager::SetupFaction();
    EXPECT_TRUE(near.trigger);
    EXPECT_FALSE(far.trigger);
    // A step that ends within six of it wakes the far one.
    Tile* next = nullptr;
    // Looks for a free neighbour that is one step closer to the far unit, 6 instead of 7. If
    // several qualify, the last one is kept.
    for (Tile* t : T(9)->GetNeighbourList(true))
        if (GridManager::GetDistance(t, seven, false) == 6 && !t->GetUnit()) next = t;
    ASSERT_NE(next, nullptr);
    player.SetNewTile(next);
    EXPECT_TRUE(far.trigger);
}

TEST_F(FactionManagerTest, TheSavedSelectionFollowsTheUnitsBeforeIt) {
    struct Case {
        int lost;
        int expected;
    };
    // Unit 3 is selected. Losing unit 1 moves it down to position 2, losing unit 5 leaves it at 3,
    // and losing unit 3 itself puts the selection on 2.
    for (const Case c : {Case{1, 2}, Case{5, 3}, Case{3, 2}}) {
        factions->factionList = {Faction(0, true), Faction(1, false)};
        factions->allUnitList.clear();
        std::vector<Unit*> units;
        for (int i = 0; i < 6; ++i) units.push_back(&PlaceUnit(40 + i, 0));
        PlaceUnit(60, 1);
        FactionManager::SetupFaction();
        factions->selectedUnitID = 3;
        FactionManager::OnUnitDestroyed(units[static_cast<std::size_t>(c.lost)], false);
        EXPECT_EQ(FactionManager::GetSelectedUnitIDX(), c.expected) << "lost " << c.lost;
        // The remaining units are taken off their tiles and destroyed at once, so they do not
        // stand where the next case places its own.
        for (Unit* u : FactionManager::GetAllUnit()) {
            u->tile->SetUnit(nullptr);
            engine::Object::DestroyNow(&u->GetObject());
        }
    }
}

TEST_F(FactionManagerTest, TheSideInTurnLosingItsLastUnitPassesTheTurn) {
    engine::Object::Create("Turns").AddComponent<TurnControl>().Init();
    for (const bool retreat : {false}) {
        factions->factionList = {Faction(0, true), Faction(1, false)};
        factions->selectedFactionID = -1;
        PlaceUnit(40, 0);
        Unit& hostile = PlaceUnit(60, 1);
        std::vector<int> gone;
        Dravik::onFactionDestroyedE.Add([&gone](int id) { gone.push_back(id); });
        FactionManager::SetupFaction();
        factions->selectedFactionID = 1;  // the hostile side's turn
        FactionManager::OnUnitDestroyed(&hostile, retreat);
        EXPECT_EQ(gone, std::vector<int>{1}) << retreat;
        ASSERT_EQ(FactionManager::GetFactionCount(), 1);
        EXPECT_EQ(factions->factionList[0].retreatedUnitList.size(), 0u);
        // The turn change waits a moment before it takes effect, so the clock has to run before
        // the side in turn is read.
        RunFor(0.1f, 0.02f);
        EXPECT_EQ(FactionManager::GetSelectedFactionID(), 0) << retreat;
        EXPECT_TRUE(FactionManager::IsPlayerTurn());
        // The listener holds a reference to this pass's local vector and must be removed before
        // that vector goes out of scope.
        Dravik::onFactionDestroyedE.Clear();
        T(60)->SetUnit(nullptr);
        engine::Object::DestroyNow(&hostile.GetObject());
        T(40)->SetUnit(nullptr);
        factions->factionList[0].allUnitList.clear();
    }
}

TEST_F(FactionManagerTest, ASideEarlierInTheListGoingKeepsTheTurnWhereItIs) {
    Unit& player = PlaceUnit(40, 0);
    PlaceUnit(60, 1);
    FactionManager::SetupFaction();
    factions->selectedFactionID = 1;
    FactionManager::OnUnitDestroyed(&player, false);
    // The selected faction is a position in the list. When entry 0 goes, the hostile side moves
    // from 1 to 0 and the selection moves with it, so the same side keeps the turn.
    EXPECT_EQ(FactionManager::GetSelectedFactionID(), 0);
    EXPECT_FALSE(FactionManager::GetFactionList()[0].isPlayerFaction);
}

TEST_F(FactionManagerTest, RetaliationIsGrantedOnce) {
    Unit& a = PlaceUnit(40, 0);
    PlaceUnit(60, 1);
    FactionManager::SetupFaction();
    FactionManager::ActivateRetaliation();
    FactionManager::ActivateRetaliation();
    int found = 0;
    // Each match adds 1, so an effect granted twice would give 2.
    for (const KVEffect& e : a.GetKVEffectList()) found += e.name == "Retaliation";
    EXPECT_EQ(found, 1);
}

TEST_F(FactionManagerTest, AJoinedUnitCountsInTheListButNotInTheTotal) {
    PlaceUnit(40, 0);
    PlaceUnit(60, 1);
    FactionManager::SetupFaction();
    Unit& drone = engine::Object::Create("Drone").AddComponent<Unit>();
    FactionManager::InsertUnit(&drone, 1);
    EXPECT_EQ(FactionManager::GetAllUnitCount(), 3);
    EXPECT_EQ(FactionManager::GetTotalUnitCount(), 2);
    EXPECT_TRUE(drone.isAIUnit);
    EXPECT_EQ(FactionManager::GetAllUnitsOfFaction(1).size(), 2u);
}

TEST_F(FactionManagerTest, AResumeKeepsOnlyTheRestoredUnits) {
    Unit& a = PlaceUnit(40, 0);
    Unit& b = PlaceUnit(41, 0);
    Unit& h = PlaceUnit(60, 1);
    FactionManager::SetupFaction();
    // The reference reads as false once its object is destroyed, so the test can check this
    // without touching the dead pointer.
    engine::Ref<Unit> gone(&b);
    factions->KeepRestoredUnits({&a, &h});
    EXPECT_FALSE(gone);  // destroyed at once
    EXPECT_EQ(FactionManager::GetAllUnitCount(), 2);
    EXPECT_EQ(FactionManager::GetFactionCount(), 2);
    // A save that holds only the player's units leaves one side: the battle ends.
    engine::Ref<Unit> hostile(&h);
    factions->KeepRestoredUnits({&a});
    EXPECT_FALSE(hostile);
    EXPECT_EQ(FactionManager::GetFactionCount(), 1);
}

TEST_F(FactionManagerTest, DeploymentUsesFreeTilesOnlyAndLeavesTheSurplusOut) {
    struct Case {
        int faction, units, area, blocked, placed;
    };
    // Seven tiles with one blocked leave six for 5 units, so all are placed. Eight units on 6 free
    // tiles leave 2 waiting.
    for (const Case c : {Case{0, 5, 7, 1, 5}, Case{1, 8, 6, 0, 6}}) {
        for (Tile* t : GridManager::GetTileList()) t->deployAreaID = -1;
        std::vector<Tile*> area = Area(c.faction, c.area);
        engine::Object& rock = engine::Object::Create("Rock");
        // Blocked only after the area is marked, so the tile still belongs to the area and
        // deployment itself has to pass it over.
        if (c.blocked) area[2]->obstacleT = &rock.GetTransform();
        std::vector<Unit*> units;
        for (int i = 0; i < c.units; ++i) units.push_back(&Waiting(c.faction));
        FactionManager::AutoDeployFaction(c.faction);
        // A set counts a shared tile once, so two units on one tile would make the total too
        // small.
        std::set<Tile*> used;
        // The list must hold this case's units alone; one left from the first case would fail the
        // faction check in the second.
        for (const auto& u : factions->deployedUnitList) {
            used.insert(u->tile.Get());
            EXPECT_EQ(u->tile->GetUnit(), u.Get());
            EXPECT_TRUE(u->GetObject().ActiveSelf());
            EXPECT_EQ(u->factionID, c.faction);
        }
        EXPECT_EQ(used.size(), static_cast<std::size_t>(c.placed));
        EXPECT_FALSE(used.count(area[2]) && c.blocked);
        const auto& left =
            factions->factionList[static_cast<std::size_t>(c.faction)].startingUnitList;
        ASSERT_EQ(left.size(), static_cast<std::size_t>(c.units - c.placed));
        if (!left.empty()) {
            EXPECT_EQ(left.back().Get(), units.back());
        }
        // Both cases use the same first walkable tiles, so units and obstacle must be gone before
        // the next one starts.
        for (Tile* t : area) t->SetUnit(nullptr);
        area[2]->obstacleT = nullptr;
    }
}

TEST_F(FactionManagerTest, AHostileOnAHiddenTileStartsHiddenOnlyWithFog) {
    for (const bool fog : {false, true}) {
        for (Tile* t : GridManager::GetTileList()) t->deployAreaID = -1;
        control->enableFogOfWar = fog;
        std::vector<Tile*> area = Area(1, 1);
        // The area is this single tile, so the unit can only be deployed where it is not visible.
        area[0]->visible = false;
        Unit& u = Waiting(1);
        u.GetObject().SetLayer(31);
        FactionManager::AutoDeployFaction(1);
        // With fog the unit is moved from layer 31 to 29; without fog it must keep the layer set
        // above.
        EXPECT_EQ(u.GetObject().Layer(), fog ? 29 : 31) << fog;
        area[0]->SetUnit(nullptr);
        area[0]->visible = true;
    }
}

TEST_F(FactionManagerTest, ADeployPositionHalfATileAwayTakesNoTile) {
    const glm::vec3 centre = T(48)->GetPos();
    Faction f(0, true);
    f.deployTilePosList = {centre + glm::vec3(0.0f, 0.0f, 0.5f),
                           T(20)->GetPos() + glm::vec3(0.0f, 0.0f, 0.49f)};
    // With 1.0 passed in, a position must be closer than 0.5 to a tile's centre: 0.49 from tile 20
    // matches, exactly 0.5 from tile 48 does not.
    f.SetStartingTileListBaseOnPos(1.0f);
    ASSERT_EQ(f.deployableTileList.size(), 1u);
    EXPECT_EQ(f.deployableTileList[0].Get(), T(20));
    // The positions are used up by the call, including the one that matched no tile.
    EXPECT_TRUE(f.deployTilePosList.empty());
}

TEST_F(FactionManagerTest, AValueRecipeStopsOnceTheSumReachesItsLimit) {
    engine::Object& holder = engine::Object::Create("Templates");
    // The inactive parent keeps the template itself out of play, while the units spawned from it
    // must come out active.
    holder.SetActive(false);
    Unit& tmpl = engine::Object::Create("Heavy", &holder.GetTransform()).AddComponent<Unit>();
    tmpl.value = 2.0f;
    FactionSpawnInfo info;
    info.limitType = FactionSpawnInfo::UnitValue;
    info.limit = 3;
    info.unitTemplateList = {&tmpl};
    info.unitLimitList = {5};
    for (int i : {40, 41, 42, 43}) info.startingTileList.emplace_back(T(i));
    const auto spawned = info.Spawn(1);
    // The sum is tested before each unit: 0 and 2 are below 3, so two units spawn, and at 4 it
    // stops. The limit can thus be overshot, and neither the cap of 5 nor the four tiles is what
    // ends it.
    ASSERT_EQ(spawned.size(), 2u);
    for (const auto& u : spawned) {
        EXPECT_EQ(u->factionID, 1);
        EXPECT_EQ(u->tile->GetUnit(), u.Get());
        EXPECT_TRUE(u->GetObject().ActiveSelf());
    }
}

}  // namespace
}  // namespace Korvane

// The grid manager: the stored map seed, range and unit queries, the nearest free tiles, the
// selected unit's walkable and attackable sets, and a destroyed unit's tile.
#include "core/MainControl.h"
#include "tactics/grid/GridGenerator.h"

#include "platform/Random.h"
#include "platform/Settings.h"
#include "tactics/grid/GridFixture.h"

#include <algorithm>

namespace Korvane::grid_test {
namespace {

// Checks what the grid manager works out about tiles and units on the 97-tile grid. The grid comes
// first, since PlaceUnit looks its tile up there, and a unit's ranges and flags must be set before
// SelectUnit, which computes the walkable and attackable sets from them. Indices run up one column
// after another, columns holding 7 and 8 tiles in turn: 45 to 51 is the middle column, with 48 at
// its centre and 49, 56, 55, 47, 40 and 41 around it. The seed tests build several grids, with
// NewBattle clearing the previous one.
class GridManagerTest : public GridFixture {
protected:
    // Lists indices in tile order, so two maps can be compared as plain vectors; the corners are
    // included.
    static std::vector<int> Blocked() {
        std::vector<int> out;
        for (const Tile* t : GridManager::GetTileList())
            if (!t->walkable) out.push_back(t->index);
        return out;
    }
    // Compares pointers with the present grid's tiles, so a list kept from a replaced grid would
    // not match.
    static bool Has(const std::vector<Tile*>& list, int index) {
        return std::find(list.begin(), list.end(), T(index)) != list.end();
    }
};

TEST_F(GridManagerTest, StoresTheSeedBeforeGeneratingAndResumesOnTheSameMap) {
    UseEnvironment(ObstacleModels::Ground(), 60.0f);
    engine::Random::InitState(4242);
    // Read before MakeGrid, because the obstacle draws advance the generator; a seed stored after
    // them could not rebuild this map.
    const std::string before = engine::Random::StateToJson();
    MakeGrid(1.5f, 0.1f);
    EXPECT_EQ(engine::Settings::GetString(GridManager::kGridSeedKey), before);
    const auto map = Blocked();
    NewBattle();

    // A resumed battle, with the generator elsewhere by now.
    engine::Random::InitState(1);
    // The flag makes the manager start from the stored seed; without it the map would follow the
    // generator's present state.
    MainControl::loadingBattle = true;
    MakeGrid(1.5f, 0.1f);
    EXPECT_EQ(Blocked(), map);
    MainControl::loadingBattle = false;
}

// A stored seed that cannot be used must not stop the battle: the map is drawn from the
// generator's present state, and that state replaces the stored one.
TEST_F(GridManagerTest, DamagedStoredSeedGivesAFreshMapAndIsReplaced) {
    UseEnvironment(ObstacleModels::Ground(), 60.0f);
    for (const char* stored : {"not json", R"({"s0":0,"s1":0,"s2":0,"s3":0})", ""}) {
        engine::Settings::SetString(GridManager::kGridSeedKey, stored);
        MainControl::loadingBattle = true;
        const std::string now = engine::Random::StateToJson();
        MakeGrid(1.5f, 0.1f);
        EXPECT_EQ(GridManager::GetTileList().size(), 97u) << stored;
        // The 8 corners and 9 obstacles make 17, so the fresh map is a full one.
        EXPECT_EQ(Blocked().size(), 17u) << stored;
        // The map's seed is stored again, so a later resume finds this map.
        EXPECT_EQ(engine::Settings::GetString(GridManager::kGridSeedKey), now) << stored;
        NewBattle();
    }
    MainControl::loadingBattle = false;
    // One warning for each of the three stored values.
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "cannot be rebuilt"), 3);
}

TEST_F(GridManagerTest, UnitsWithinRangeLeaveOutTheTilesOwnUnit) {
    MakeGrid(1.5f);
    PlaceUnit(48, 0);
    PlaceUnit(49, 0);
    PlaceUnit(41, 1);
    PlaceUnit(63, 1);  // two steps away
    // Tiles 49 and 41 are one step away and 63 is two, giving 2 and then 3; the unit on 48 itself
    // is not counted.
    EXPECT_EQ(GridManager::GetUnitWithinRange(T(48), 1).size(), 2u);
    EXPECT_EQ(GridManager::GetUnitWithinRange(T(48), 2).size(), 3u);
    // For faction 0, mode 0 finds its own unit on 49, mode 1 the hostiles on 41 and 63, and mode 2
    // nothing.
    const struct {
        int mode;
        std::size_t count;
    } modes[] = {{0, 1}, {1, 2}, {2, 0}};
    for (const auto& m : modes)
        EXPECT_EQ(GridManager::GetFacUnitInRange(T(48), 2, 0, m.mode).size(), m.count) << m.mode;
    for (Unit* u : GridManager::GetHostileUnitWithinRange(T(48), 2, 0)) EXPECT_EQ(u->factionID, 1);
}

TEST_F(GridManagerTest, NearestEmptyTilesKeepRepeats) {
    MakeGrid(1.5f);
    const auto free = GridManager::GetNearestEmptyTiles(T(48), 0);
    // The order is part of the check: it starts at the tile above 48 and goes once round.
    EXPECT_EQ(Indices(free), (std::vector<int>{49, 56, 55, 47, 40, 41}));
    // Filling ring 1 forces the next search out to ring 2.
    for (const int n : {49, 56, 55, 47, 40, 41}) PlaceUnit(n, 1);
    const auto ring2 = GridManager::GetNearestEmptyTiles(T(48), 0);
    // Twelve tiles of ring 2: the six in line with a side touch one tile of ring 1, the six
    // between touch two.
    EXPECT_EQ(ring2.size(), 18u);
    for (const Tile* t : ring2) {
        EXPECT_EQ(Grid::GetDistance(t, T(48)), 2);
        int touching = 0;
        for (const int n : {49, 56, 55, 47, 40, 41}) touching += Grid::GetDistance(t, T(n)) == 1;
        // A tile is listed once for each occupied neighbour it was reached from: 6 x 1 + 6 x 2 =
        // 18.
        EXPECT_EQ(std::count(ring2.begin(), ring2.end(), t), touching) << t->index;
    }
    // A limit of 1 ends the search at the full first ring, whereas 0 let it go on to the second.
    EXPECT_TRUE(GridManager::GetNearestEmptyTiles(T(48), 1).empty());
    EXPECT_EQ(CountLog(engine::LogLevel::Info, "exceed limit"), 1);
}

TEST_F(GridManagerTest, NearestTileFromListIsTheFirstUnitsWhateverTheDistance) {
    MakeGrid(1.5f);
    Unit& a = PlaceUnit(49, 1);
    Unit& b = PlaceUnit(85, 1);
    // Unit b is five steps away and a only one, yet b's tile is returned because b comes first in
    // the list.
    EXPECT_EQ(GridManager::GetNearestTilesFromList(T(48), std::vector<Unit*>{&b, &a}), T(85));
    EXPECT_EQ(GridManager::GetNearestTilesFromList(T(48), std::vector<Unit*>{}), nullptr);
    EXPECT_EQ(GridManager::GetNearestTilesFromList(T(48), std::vector<Tile*>{T(3), T(4)}), T(3));
}

// The range is inclusive: with attackRange 3, tile 51 (51 - 48 = 3) is in, while 78, four columns
// across, is out.
TEST_F(GridManagerTest, HostileExactlyAtAttackRangeIsInAndOneFurtherIsNot) {
    MakeGrid(1.5f);
    Unit& me = PlaceUnit(48, 0);
    me.attackRange = 3;
    PlaceUnit(51, 1);  // three rows up the same column
    PlaceUnit(78, 1);  // four steps away
    GridManager::SelectUnit(&me);
    EXPECT_EQ(Grid::GetDistance(T(48), T(51)), 3);
    EXPECT_GT(Grid::GetDistance(T(48), T(78)), 3);
    const auto& attackable = GridManager::GetAttackableTileList();
    EXPECT_TRUE(Has(attackable, 51));
    EXPECT_FALSE(Has(attackable, 78));
    EXPECT_TRUE(GridManager::CanAttackTile(T(51)));
    EXPECT_EQ(GridManager::GetSelectedUnitTargetCount(), static_cast<int>(attackable.size()));
}

TEST_F(GridManagerTest, ObstacleInBetweenRemovesTheHostileUnderLineOfSight) {
    MakeGrid(1.5f);
    Unit& me = PlaceUnit(48, 0, true);
    PlaceUnit(51, 1, true);
    // A wall across the column between rows 4 and 5, wide enough for all three rays.
    Block((T(49)->GetPos() + T(50)->GetPos()) * 0.5f + glm::vec3(0, 0.5f, 0), {2.0f, 1.0f, 0.2f});
    // The first selection ignores line of sight and shows that 51 is in range, so its later
    // absence can only come from the wall.
    me.requireDirectLOSToAttack = false;
    GridManager::SelectUnit(&me);
    EXPECT_TRUE(Has(GridManager::GetAttackableTileList(), 51));
    me.requireDirectLOSToAttack = true;
    // Selected again because the attackable set is worked out at selection; changing the flag
    // alone would leave the old set.
    GridManager::SelectUnit(&me);
    EXPECT_FALSE(Has(GridManager::GetAttackableTileList(), 51));
}

// Selecting a unit also records, on the tiles it can walk to, the hostiles it could attack from
// there. With attackRange 1, tile 50 is next to the hostile on 51, but 49 is two steps from it and
// stays empty.
TEST_F(GridManagerTest, WalkableTilesLearnTheirHostiles) {
    MakeGrid(1.5f);
    Unit& me = PlaceUnit(48, 0, true);
    me.moveRange = 2;
    me.attackRange = 1;
    PlaceUnit(51, 1, true);
    GridManager::SelectUnit(&me);
    const auto& walk = GridManager::GetWalkableTileList();
    // Ring 1 has 6 tiles and ring 2 has 12; the unit's own tile is left out, and 51 lies three
    // steps away.
    EXPECT_EQ(walk.size(), 18u);
    EXPECT_FALSE(Has(walk, 48));
    EXPECT_TRUE(GridManager::CanMoveToTile(T(50)));
    EXPECT_EQ(Indices(T(50)->GetHostileInRange()), (std::vector<int>{51}));
    EXPECT_TRUE(T(49)->GetHostileInRange().empty());
    EXPECT_EQ(T(50)->distance, 2);
    // Clearing must also wipe what the selection wrote on the tiles, or the next unit would
    // inherit these hostiles and distances.
    GridManager::ClearAllTile(true);
    EXPECT_TRUE(T(50)->GetHostileInRange().empty());
    EXPECT_EQ(T(50)->distance, 0);
}

TEST_F(GridManagerTest, UnitThatCanNeitherMoveNorAttackGetsNoSets) {
    MakeGrid(1.5f);
    Unit& me = PlaceUnit(48, 0);
    PlaceUnit(49, 1);
    const struct {
        // Either cause is enough: actions left but both move and attack used, or neither used but
        // no actions left. The hostile on 49 and the free tiles around would otherwise fill both
        // sets.
        int actions;
        bool moved, attacked;
    } cases[] = {{2, true, true}, {0, false, false}};
    for (const auto& c : cases) {
        me.actionRemain = c.actions;
        me.hasMoved = c.moved;
        me.hasAttacked = c.attacked;
        GridManager::SelectUnit(&me);
        EXPECT_TRUE(GridManager::GetWalkableTileList().empty());
        EXPECT_TRUE(GridManager::GetAttackableTileList().empty());
    }
}

// A hostile next to the selected unit dies: its tile leaves the attackable set, and joins the
// walkable set only while the unit can still move this turn.
TEST_F(GridManagerTest, DestroyedNeighboursTileJoinsTheWalkableSetOnlyWhileTheUnitCanMove) {
    MakeGrid(1.5f);
    for (const bool moved : {false, true}) {
        Unit& me = PlaceUnit(48, 0);
        me.moveRange = 2;
        me.hasMoved = moved;
        Unit& foe = PlaceUnit(49, 1);
        GameControl::selectedUnit = &me;
        GridManager::SelectUnit(&me);
        // Having moved does not stop the unit attacking, so 49 is attackable in both passes.
        ASSERT_TRUE(GridManager::CanAttackTile(T(49))) << moved;
        T(49)->SetUnit(nullptr);  // the death sequence takes it off its tile first
        GridManager::OnUnitDestroyed(&foe);
        EXPECT_FALSE(GridManager::CanAttackTile(T(49))) << moved;
        EXPECT_EQ(GridManager::CanMoveToTile(T(49)), !moved) << moved;
        // Both passes share one grid, so the units, tile 48 and the sets are cleared before the
        // next pair is placed.
        engine::Object::DestroyNow(&me.GetObject());
        engine::Object::DestroyNow(&foe.GetObject());
        T(48)->SetUnit(nullptr);
        GridManager::ClearAllTile(true);
    }
}

// The faction's list refers to tiles that go with the old grid, so they are found again by
// position. The new grid has the same layout, which is why the same indices come back, and the
// saved positions are emptied afterwards.
TEST_F(GridManagerTest, DeployAreaIsCarriedOverANewGridByPosition) {
    MakeGrid(1.5f);
    Faction& player = factions->factionList[0];
    for (const int i : {1, 2, 8, 9}) player.deployableTileList.emplace_back(T(i));
    manager->GenerateGrid();
    EXPECT_EQ(Indices(GridManager::GetDeployableTileList(0)), (std::vector<int>{1, 2, 8, 9}));
    EXPECT_EQ(player.deployableTileList.size(), 4u);
    EXPECT_TRUE(player.deployTilePosList.empty());
    EXPECT_TRUE(GridManager::GetDeployableTileList(1).empty());
    // The count follows the faction now deploying: 4 for the player, and 0 once deployment is
    // complete.
    GridManager::DeployingFaction(0);
    EXPECT_EQ(GridManager::GetDeployableTileListCount(), 4);
    GridManager::FactionDeploymentComplete();
    EXPECT_EQ(GridManager::GetDeployableTileListCount(), 0);
}

TEST_F(GridManagerTest, ANewGridDestroysTheOldUnitsAtOnce) {
    MakeGrid(1.5f);
    // Held by Ref, which turns empty when the unit is destroyed, so the check needs no dangling
    // pointer and no extra frame.
    const engine::Ref<Unit> u = &PlaceUnit(48, 0);
    manager->GenerateGrid();
    EXPECT_FALSE(u);
    EXPECT_TRUE(FactionManager::GetAllPlayerUnits().empty());
}

}  // namespace
}  // namespace Korvane::grid_test

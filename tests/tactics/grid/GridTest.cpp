// The grid's layout, cube coordinates, neighbour graph, ring flood and hex distance, on a grid
// of tile size 1 (the layout does not change with the size; only the spacing does).
#include "tactics/grid/TileAStar.h"

#include "platform/Object.h"
#include "tactics/grid/GridFixture.h"

#include <cmath>

namespace Korvane::grid_test {
namespace {

class GridTest : public GridFixture {
protected:
    // The base set-up runs first, and each test then gets a newly made grid, so tests may block
    // tiles or add effects without undoing them.
    void SetUp() override {
        GridFixture::SetUp();
        MakeGrid(1.0f);
    }
};

// The table holds the first index of each column; its steps alternate between 7 and 8. Checking
// both that tile and the one just before it pins each column border from two sides: tile 15 has x
// = 2 and tile 14 has x = 1.
TEST_F(GridTest, HoldsNinetySevenTilesColumnByColumn) {
    ASSERT_EQ(GridManager::GetTileList().size(), 97u);
    const int first[13] = {0, 7, 15, 22, 30, 37, 45, 52, 60, 67, 75, 82, 90};
    for (int c = 0; c < 13; ++c) {
        EXPECT_EQ(T(first[c])->x, static_cast<float>(c)) << c;
        // Column 0 has no tile before its first one, so looking back from index 0 would ask for
        // tile -1.
        if (first[c] > 0) {
            EXPECT_EQ(T(first[c] - 1)->x, static_cast<float>(c - 1)) << c;
        }
    }
    for (int i = 0; i < 97; ++i) EXPECT_EQ(T(i)->index, i);
}

// Exact comparison of floats works here because the coordinates are small whole numbers. Tile 48
// is (6, 0, -6), which sums to 0.
TEST_F(GridTest, CubeCoordinatesSumToZero) {
    const struct {
        int index;
        float x, y, z;
    } cases[] = {{0, 0, 0, 0}, {7, 1, -1, 0}, {48, 6, 0, -6}, {96, 12, 0, -12}};
    for (const auto& c : cases) {
        EXPECT_EQ(T(c.index)->x, c.x) << c.index;
        EXPECT_EQ(T(c.index)->y, c.y) << c.index;
        EXPECT_EQ(T(c.index)->z, c.z) << c.index;
    }
    for (const Tile* t : GridManager::GetTileList()) EXPECT_EQ(t->x + t->y + t->z, 0.0f);
}

// From x = -4.5 to 4.5 there are 12 column steps, so columns lie 0.75 apart. Column 1 has 8 tiles
// between z = -3.0275 and 3.0275, which is 7 steps of 0.865.
TEST_F(GridTest, IsCentredWithTileFortyEightInTheMiddle) {
    EXPECT_NEAR(T(48)->GetPos().x, 0.0f, 1e-5f);
    EXPECT_NEAR(T(48)->GetPos().z, 0.0f, 1e-5f);
    EXPECT_NEAR(T(0)->GetPos().x, -4.5f, 1e-5f);
    EXPECT_NEAR(T(96)->GetPos().x, 4.5f, 1e-5f);
    EXPECT_NEAR(T(7)->GetPos().z, -3.0275f, 1e-4f);
    EXPECT_NEAR(T(14)->GetPos().z, 3.0275f, 1e-4f);
}

// The order of the list is part of the contract, since the ring flood reports tiles in the order
// it discovers them.
TEST_F(GridTest, NeighboursComeInCandidateOrder) {
    EXPECT_EQ(Indices(T(1)->GetNeighbourList(false)), (std::vector<int>{2, 9, 8, 0}));
    EXPECT_EQ(Indices(T(0)->GetNeighbourList(false)), (std::vector<int>{1, 8, 7}));
    EXPECT_EQ(T(48)->GetNeighbourList(false).size(), 6u);
    const auto n6 = Indices(T(6)->GetNeighbourList(false));
    // Tiles 6 and 7 have consecutive indices but are the end of column 0 and the start of column
    // 1, so they must not be linked.
    EXPECT_EQ(std::count(n6.begin(), n6.end(), 7), 0);
}

// Runs over every ordered pair, so a link that exists in one direction only is caught. A tile
// paired with itself is at distance 0 and must not be its own neighbour.
TEST_F(GridTest, NeighboursAreExactlyTheTilesAtCubeDistanceOne) {
    const auto& tiles = GridManager::GetTileList();
    for (Tile* a : tiles) {
        const auto n = a->GetNeighbourList(false);
        for (Tile* b : tiles) {
            const bool linked = std::find(n.begin(), n.end(), b) != n.end();
            EXPECT_EQ(linked, Grid::GetDistance(a, b) == 1) << a->index << " " << b->index;
        }
    }
}

// The centre is left out of the result. Ring 1 gives 6 tiles and ring 2 adds 12, so radius 2
// returns 18, with the six of ring 1 first and in the same order as before.
TEST_F(GridTest, RingFloodFromTheCentreInOrderOfDiscovery) {
    EXPECT_EQ(Indices(GridManager::GetTilesWithinDistance(T(48), 1, false, false)),
              (std::vector<int>{49, 56, 55, 47, 40, 41}));
    EXPECT_EQ(
        Indices(GridManager::GetTilesWithinDistance(T(48), 2, false, false)),
        (std::vector<int>{49, 56, 55, 47, 40, 41, 50, 57, 42, 64, 63, 62, 54, 46, 39, 32, 33, 34}));
    EXPECT_TRUE(GridManager::GetTilesWithinDistance(T(48), 0, false, false).empty());
}

// The call without writing has to come first: once the second call has stored ring 2 in tile 50,
// the check for 0 would no longer say anything.
TEST_F(GridTest, RingFloodWritesRingNumbersOnlyWhenAsked) {
    GridManager::GetTilesWithinDistance(T(48), 2, false, false);
    EXPECT_EQ(T(50)->distance, 0);
    GridManager::GetTilesWithinDistance(T(48), 2, false, true);
    EXPECT_EQ(T(50)->distance, 2);
    EXPECT_EQ(T(49)->distance, 1);
}

TEST_F(GridTest, CornersOnlyInUnfilteredQueries) {
    const auto all = GridManager::GetTilesWithinDistance(T(1), 1, false, false);
    const auto walk = GridManager::GetTilesWithinDistance(T(1), 1, true, false);
    EXPECT_NE(std::find(all.begin(), all.end(), T(0)), all.end());
    EXPECT_EQ(std::find(walk.begin(), walk.end(), T(0)), walk.end());
    EXPECT_FALSE(T(0)->GetNeighbourList(false).empty());
    // These are the first and last tiles of the two outermost columns on each side: 0 and 6, 7 and
    // 14, 82 and 89, 90 and 96. Taking these 8 from 97 leaves the 89 walkable tiles counted below.
    for (const int corner : {0, 6, 7, 14, 82, 89, 90, 96}) EXPECT_FALSE(T(corner)->walkable);
    int walkable = 0;
    for (const Tile* t : GridManager::GetTileList()) walkable += t->walkable ? 1 : 0;
    EXPECT_EQ(walkable, 89);
}

// Both ends of the first pair are unwalkable corners, yet the distance is still measured: from (0,
// 0, 0) to (12, 0, -12) is 12 steps.
TEST_F(GridTest, HexDistanceIgnoresWalkability) {
    EXPECT_EQ(GridManager::GetDistance(T(0), T(96), false), 12);
    EXPECT_EQ(GridManager::GetDistance(T(48), T(49), false), 1);
    EXPECT_EQ(GridManager::GetDistance(T(48), T(48), false), 0);
}

// Only the six tiles around the centre are blocked. The open tiles of rings 2 and 3 are missing
// from the result too, because the flood spreads through walkable tiles and cannot cross the first
// ring.
TEST_F(GridTest, FullyEnclosedTileHasNoWalkableNeighbour) {
    for (Tile* n : T(48)->GetNeighbourList(false)) n->walkable = false;
    EXPECT_TRUE(T(48)->GetNeighbourList(true).empty());
    EXPECT_TRUE(GridManager::GetTilesWithinDistance(T(48), 3, true, false).empty());
}

// The part is a child of the unit and is created before the tile is hidden, so the test shows that
// the layer change reaches the unit's children as well, in both directions.
TEST_F(GridTest, HidingATileMovesItsUnitToTheHiddenLayer) {
    Unit& u = PlaceUnit(48, 1);
    engine::Object& part = engine::Object::Create("Part", &u.GetTransform());
    T(48)->SetVisible(false);
    EXPECT_EQ(u.GetObject().Layer(), 29);
    EXPECT_EQ(part.Layer(), 29);
    T(48)->SetVisible(true);
    EXPECT_EQ(part.Layer(), 31);
}

TEST_F(GridTest, ForcedVisibleTileRefusesToHideUntilItsRoundsRunOut) {
    control->enableFogOfWar = true;
    T(48)->ForceVisible(1);
    T(48)->SetVisible(false);
    EXPECT_TRUE(T(48)->IsVisible());
    // Two factions: one round is two turn changes; with no player unit the tile then hides.
    T(48)->IterateForcedVisibleDuration();
    EXPECT_TRUE(T(48)->IsVisible());
    T(48)->IterateForcedVisibleDuration();
    EXPECT_FALSE(T(48)->IsVisible());
}

// The two sources are kept apart: the fixed effect supplies the sight of 2 and the applied effect
// the critical chance of 0.1, and the getters read their sum. After two iterations an effect of
// duration 1 no longer counts.
TEST_F(GridTest, TileEffectsSumIntoTheActiveEffectAndRunOut) {
    Effect e;
    e.duration = 1;
    e.critChance = 0.1f;
    T(48)->fixedEffect.sight = 2;
    T(48)->ApplyEffect(e);
    EXPECT_FLOAT_EQ(T(48)->GetCritChance(), 0.1f);
    EXPECT_EQ(T(48)->GetSight(), 2);
    T(48)->IterateEffectDuration();
    T(48)->IterateEffectDuration();
    EXPECT_FLOAT_EQ(T(48)->GetCritChance(), 0.0f);
    Effect none;  // no duration: refused
    T(48)->ApplyEffect(none);
    EXPECT_TRUE(T(48)->effectList.empty());
}

// Valid indices run from 0 to 96, so -1 and 97 are the nearest misses on either side. The lookup
// answers with a null pointer, which callers have to check.
TEST_F(GridTest, IndexOutsideTheGridHasNoTile) {
    for (const int i : {-1, 97, 100000}) EXPECT_EQ(GridManager::GetTile(i), nullptr) << i;
}

}  // namespace
}  // namespace Korvane::grid_test

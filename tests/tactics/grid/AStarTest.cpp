// Path search and walking distance over the grid's neighbour graph.
#include "tactics/grid/AStar.h"
#include "tactics/grid/PathSmoothing.h"
#include "tactics/grid/TileAStar.h"

#include "platform/Random.h"
#include "tactics/grid/GridFixture.h"

#include <memory>

namespace Korvane::grid_test {
namespace {

class AStarTest : public GridFixture {
protected:
    static void ExpectGraphReset() {
        for (const Tile* t : GridManager::GetTileList()) {
            EXPECT_EQ(t->aStar->listState, TileAStar::Unassigned) << t->index;
            EXPECT_EQ(t->aStar->parent, nullptr) << t->index;
        }
    }
    static std::vector<int> Path(int from, int to) {
        return Indices(AStar::SearchWalkableTile(T(from), T(to)));
    }
};

TEST_F(AStarTest, ShortestPathsFromTheCentre) {
    MakeGrid(1.0f);
    EXPECT_EQ(Path(48, 50), (std::vector<int>{49, 50}));
    EXPECT_EQ(Path(48, 64), (std::vector<int>{56, 64}));
    EXPECT_EQ(Path(48, 34), (std::vector<int>{41, 34}));
    ExpectGraphReset();
}

// Where several shortest paths lead to a tile, the open tile added first wins a tie of scores:
// paths that leave the origin off its row, where the equal routes are not mirror images.
TEST_F(AStarTest, TiesGoToTheOpenTileAddedFirst) {
    MakeGrid(1.0f);
    const std::vector<std::pair<std::pair<int, int>, std::vector<int>>> cases = {
        {{1, 16}, {9, 16}},         {{1, 23}, {8, 16, 23}},     {{1, 24}, {9, 17, 24}},
        {{1, 30}, {8, 15, 23, 30}}, {{1, 31}, {9, 16, 24, 31}},
    };
    for (const auto& [ends, path] : cases)
        EXPECT_EQ(Path(ends.first, ends.second), path) << ends.first << " to " << ends.second;
    ExpectGraphReset();
}

TEST_F(AStarTest, ToItselfNothingToWalk) {
    MakeGrid(1.0f);
    EXPECT_TRUE(Path(48, 48).empty());
    EXPECT_EQ(AStar::GetDistance(T(48), T(48)), 0);
}

TEST_F(AStarTest, TowardsAUnitStopsNextToIt) {
    MakeGrid(1.0f);
    PlaceUnit(62, 1);
    EXPECT_EQ(Path(48, 62), (std::vector<int>{55}));
    EXPECT_TRUE(Path(55, 62).empty());
    // The walking distance counts the occupied target as the last step.
    EXPECT_EQ(AStar::GetDistance(T(48), T(62)), 2);
    ExpectGraphReset();
}

TEST_F(AStarTest, ClosedRingEndsAtTheNearestExpandedTile) {
    MakeGrid(1.0f);
    for (Tile* n : T(48)->GetNeighbourList(false)) n->walkable = false;
    const auto path = AStar::SearchWalkableTile(T(45), T(48));
    ASSERT_FALSE(path.empty());
    // The first expanded tile within one and a half tiles of the target: a tile of ring 2.
    EXPECT_EQ(Grid::GetDistance(path.back(), T(48)), 2);
    EXPECT_LT(glm::distance(path.back()->GetPos(), T(48)->GetPos()), 1.5f);
    EXPECT_EQ(AStar::GetDistance(T(45), T(48)), -1);
    ExpectGraphReset();
    // A following search is as on a fresh grid.
    EXPECT_EQ(Path(1, 3), (std::vector<int>{2, 3}));
}

TEST_F(AStarTest, MissingSourceIsReported) {
    MakeGrid(1.0f);
    EXPECT_EQ(AStar::GetDistance(nullptr, T(3)), -1);
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "src tile is null!!!"), 1);
}

// On generated maps every path is as long as its target's ring in the walkable flood.
class AStarRandomMapTest : public AStarTest, public ::testing::WithParamInterface<float> {};

TEST_P(AStarRandomMapTest, PathsAreShortest) {
    const float size = GetParam();
    UseEnvironment(ObstacleModels::Ground(), 60.0f);
    int checked = 0;
    for (const int seed : {7, 8, 9}) {
        engine::Random::InitState(seed);
        if (!manager) {
            MakeGrid(size, 0.2f);
        } else {
            manager->GenerateGrid();
            GridManager::GetGrid()->Init();
        }
        for (const int origin : {48, 20, 70}) {
            if (!T(origin)->walkable) continue;
            const auto reach = GridManager::GetTilesWithinDistance(T(origin), 20, true, true);
            for (Tile* target : reach) {
                const auto path = AStar::SearchWalkableTile(T(origin), target);
                ASSERT_FALSE(path.empty());
                EXPECT_EQ(path.back(), target);
                EXPECT_EQ(static_cast<int>(path.size()), target->distance)
                    << "seed " << seed << " from " << origin << " to " << target->index;
                EXPECT_EQ(AStar::GetDistance(T(origin), target), target->distance);
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 300);
    ExpectGraphReset();
}

INSTANTIATE_TEST_SUITE_P(TileSizes, AStarRandomMapTest, ::testing::Values(1.0f, 1.5f));

// Square grids only: a 3 x 3 block of tiles one unit apart with 8-way links.
TEST_F(AStarTest, SmoothingCutsAFreeCornerOnASquareGrid) {
    engine::Object& root = engine::Object::Create("Square");
    std::vector<Tile*> tiles;
    for (int i = 0; i < 9; ++i) {
        engine::Object& o = engine::Object::Create("Sq", &root.GetTransform());
        o.GetTransform().SetPosition({static_cast<float>(i % 3), 0.0f, static_cast<float>(i / 3)});
        tiles.push_back(&o.AddComponent<Tile>());
        tiles.back()->index = i;
    }
    for (Tile* t : tiles) {
        t->aStar = std::make_unique<TileAStar>(t);
        std::vector<Tile*> n;
        for (Tile* o : tiles)
            if (o != t && glm::distance(o->GetPos(), t->GetPos()) < 1.5f) n.push_back(o);
        t->aStar->SetNeighbourList(n);
    }
    // 0 -> 1 -> 4: the corner 1 goes when 0 and 4 share only free neighbours.
    EXPECT_EQ(Indices(PathSmoothing::SmoothDiagonal({tiles[0], tiles[1], tiles[4]})),
              (std::vector<int>{0, 4}));
    tiles[3]->walkable = false;
    EXPECT_EQ(Indices(PathSmoothing::SmoothDiagonal({tiles[0], tiles[1], tiles[4]})),
              (std::vector<int>{0, 1, 4}));
    tiles[3]->walkable = true;
    Block({0.5f, 0.0f, 0.5f}, glm::vec3(0.2f));
    EXPECT_TRUE(PathSmoothing::HasObstacle(tiles[0], tiles[4]));
    EXPECT_EQ(Indices(PathSmoothing::SmoothDiagonal({tiles[0], tiles[1], tiles[4]})),
              (std::vector<int>{0, 1, 4}));
}

}  // namespace
}  // namespace Korvane::grid_test

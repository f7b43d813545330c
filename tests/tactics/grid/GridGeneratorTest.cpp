// Grid generation: tiles from the templates, corners out of play, obstacles of the environment
// drawn in a fixed order from the engine's generator, blocked tiles and centring.
#include "tactics/grid/GridGenerator.h"

#include "platform/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "tactics/grid/GridFixture.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

namespace Korvane::grid_test {
namespace {

struct Placed {
    int tile;
    std::string kind;
    float yaw;
    bool operator==(const Placed&) const = default;
};

class GridGeneratorTest : public GridFixture {
protected:
    // The obstacles under the grid's root: the tile each stands on, its kind and its turn.
    static std::vector<Placed> Obstacles() {
        std::vector<Placed> out;
        engine::Transform* root =
            GridManager::GetGrid()->GetGridObject()->GetTransform().Find("Obstacle");
        if (!root) return out;
        for (int i = 0; i < root->ChildCount(); ++i) {
            engine::Transform* o = root->Child(i);
            int tile = -1;
            for (const Tile* t : GridManager::GetTileList())
                if (glm::distance(t->GetPos(), o->Position()) < 0.01f) tile = t->index;
            float yaw = o->EulerAngles().y;
            yaw = std::fmod(std::round(yaw) + 360.0f, 360.0f);
            out.push_back({tile, o->GetObject().Name(), yaw});
        }
        return out;
    }
    static std::vector<bool> Walkable() {
        std::vector<bool> out;
        for (const Tile* t : GridManager::GetTileList()) out.push_back(t->walkable);
        return out;
    }
};

TEST_F(GridGeneratorTest, RateOneTenthPlacesNineObstaclesOffTheCorners) {
    UseEnvironment(ObstacleModels::Ground(), 60.0f);
    MakeGrid(1.5f, 0.1f);
    const auto placed = Obstacles();
    ASSERT_EQ(placed.size(), 9u);
    std::set<int> tiles;
    for (const Placed& p : placed) {
        EXPECT_NE(p.tile, -1);
        for (const int corner : {0, 6, 7, 14, 82, 89, 90, 96}) EXPECT_NE(p.tile, corner);
        tiles.insert(p.tile);
        // The obstacle's collider stands on its tile's centre: the tile is blocked and hidden.
        EXPECT_FALSE(T(p.tile)->walkable);
        EXPECT_FALSE(T(p.tile)->GetComponent<engine::Renderer>()->IsEnabled());
    }
    EXPECT_EQ(tiles.size(), 9u);
    int blocked = 0;
    for (const Tile* t : GridManager::GetTileList()) blocked += t->walkable ? 0 : 1;
    EXPECT_EQ(blocked, 17);
}

TEST_F(GridGeneratorTest, OneRandomStateGivesTheSameMapTwice) {
    UseEnvironment(ObstacleModels::Ground(), 60.0f);
    engine::Random::InitState(99);
    const auto state = engine::Random::GetState();
    MakeGrid(1.5f, 0.1f);
    const auto first = Obstacles();
    const auto walk = Walkable();
    engine::Random::SetState(state);
    manager->GenerateGrid();
    EXPECT_EQ(Obstacles(), first);
    EXPECT_EQ(Walkable(), walk);
    // Several kinds and turns, so that the comparison means something.
    std::set<std::string> kinds;
    std::set<float> turns;
    for (const Placed& p : first) kinds.insert(p.kind), turns.insert(p.yaw);
    EXPECT_GT(kinds.size(), 1u);
    EXPECT_GT(turns.size(), 1u);
}

// Per obstacle the generator draws its tile (again while the tile is taken), its footprint and
// its kind, in that order; a saved battle rebuilds its map by the same draws. Replayed here
// from the same state.
TEST_F(GridGeneratorTest, EachObstacleDrawsItsTileItsFootprintAndItsKindInThatOrder) {
    const std::vector<engine::Blueprint> kinds = ObstacleModels::Ground();
    UseEnvironment(kinds, 0.0f);  // no turn drawn
    MakeGrid(1.5f, 0.1f);
    const auto count = static_cast<std::int32_t>(GridManager::GetTileList().size());
    engine::Random::InitState(5);
    const auto state = engine::Random::GetState();
    manager->GenerateGrid();
    const std::vector<Placed> placed = Obstacles();
    ASSERT_EQ(placed.size(), 9u);

    engine::Random::SetState(state);
    std::vector<int> taken = {0, 6, 7, 14, 82, 89, 90, 96};  // the corners
    for (const Placed& p : placed) {
        int tile = engine::Random::Range(0, count);
        while (std::find(taken.begin(), taken.end(), tile) != taken.end())
            tile = engine::Random::Range(0, count);
        taken.push_back(tile);
        const int footprint = engine::Random::Range(1, 2);
        EXPECT_EQ(footprint, 1);
        const int kind = engine::Random::Range(0, static_cast<std::int32_t>(kinds.size()));
        EXPECT_EQ(p.tile, tile);
        EXPECT_EQ(p.kind, kinds[static_cast<std::size_t>(kind)].name);
    }
}

TEST_F(GridGeneratorTest, SpacingNinetyTurnsByRightAngles) {
    UseEnvironment(ObstacleModels::Ground(), 90.0f);
    MakeGrid(1.5f, 0.3f);
    for (const Placed& p : Obstacles())
        EXPECT_EQ(std::fmod(p.yaw, 90.0f), 0.0f) << p.kind << " " << p.yaw;
}

TEST_F(GridGeneratorTest, NoSpacingLeavesObstaclesUnturned) {
    UseEnvironment(ObstacleModels::Ground(), 0.0f);
    MakeGrid(1.5f, 0.1f);
    for (const Placed& p : Obstacles()) EXPECT_EQ(p.yaw, 0.0f);
}

TEST_F(GridGeneratorTest, TooHighARateIsClampedToTheFreeTiles) {
    UseEnvironment(ObstacleModels::Ground(), 60.0f);
    MakeGrid(1.5f, 1.0f);
    EXPECT_EQ(Obstacles().size(), 89u);
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "obstacle share"), 1);
    for (const Tile* t : GridManager::GetTileList()) EXPECT_FALSE(t->walkable);
}

TEST_F(GridGeneratorTest, EnvironmentWithoutTemplatesPlacesNoObstacle) {
    UseEnvironment({}, 60.0f);
    MakeGrid(1.5f, 0.1f);
    EXPECT_TRUE(Obstacles().empty());
    int blocked = 0;
    for (const Tile* t : GridManager::GetTileList()) blocked += t->walkable ? 0 : 1;
    EXPECT_EQ(blocked, 8);
}

TEST_F(GridGeneratorTest, MasterCollidersAddThePickSurface) {
    MakeGrid(1.5f, 0.0f, GridManager::Master);
    const auto* box = GridManager::GetGrid()->GetGridObject()->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size, glm::vec3(5000.0f, 0.0f, 5000.0f));
    EXPECT_EQ(T(48)->GetComponent<engine::Collider>(), nullptr);
    EXPECT_EQ(GridManager::GetGrid()->GetGridObject()->Layer(), 28);
}

TEST_F(GridGeneratorTest, IndividualCollidersGiveEachTileItsOwn) {
    MakeGrid(1.5f);
    EXPECT_EQ(GridManager::GetGrid()->GetGridObject()->GetComponent<engine::BoxCollider>(),
              nullptr);
    EXPECT_NE(T(48)->GetComponent<engine::Collider>(), nullptr);
    EXPECT_FALSE(T(0)->GetComponent<engine::Collider>()->IsEnabled());
    EXPECT_EQ(T(48)->GetObject().Layer(), 28);
    EXPECT_FLOAT_EQ(T(48)->GetTransform().LossyScale().x, 1.5f);
}

TEST_F(GridGeneratorTest, TileColourComesFromTheEnvironment) {
    UseEnvironment({}, 0.0f);
    BattleEnvDB::currentEnv->gridColor = {0.2f, 0.4f, 0.6f, 0.5f};
    MakeGrid(1.5f);
    const auto* r = T(48)->GetComponent<engine::Renderer>();
    EXPECT_EQ(r->SharedMaterial()->GetColor("_Color"), glm::vec4(0.2f, 0.4f, 0.6f, 0.5f));
}

TEST_F(GridGeneratorTest, ANewGridReplacesTheOldAtOnce) {
    UseEnvironment(ObstacleModels::Ground(), 60.0f);
    MakeGrid(1.5f, 0.1f);
    const engine::Ref<engine::Object> old = GridManager::GetGrid()->GetGridObject();
    manager->GenerateGrid();
    EXPECT_FALSE(old);
    // The old obstacles were gone before the new grid's block test.
    int blocked = 0;
    for (const Tile* t : GridManager::GetTileList()) blocked += t->walkable ? 0 : 1;
    EXPECT_EQ(blocked, 17);
    EXPECT_EQ(GridManager::GetGrid()->GetGridObject()->GetTransform().Parent(),
              &battle->GetTransform());
}

// What stands on the grid where the tiles are seen blocks them; what stands off the grid
// blocks none (the grid's own uncentred layout is never tested against the scene).
TEST_F(GridGeneratorTest, SceneCollidersBlockTheTilesTheyStandOn) {
    const float col = 0.75f * 1.5f, row = 0.865f * 1.5f;
    Block({0.0f, 0.5f, 0.0f}, glm::vec3(0.3f), 25);                               // on tile 48
    Block({6.0f * col, 0.5f, 3.5f * row}, glm::vec3(0.3f), 25);                   // off the grid
    Block({-6.0f * col, 0.02f, -3.0f * row + 0.5f * row}, glm::vec3(0.02f), 25);  // flat on 1
    MakeGrid(1.5f);
    int blocked = 0;
    for (const Tile* t : GridManager::GetTileList()) blocked += t->walkable ? 0 : 1;
    EXPECT_FALSE(T(48)->walkable);
    EXPECT_TRUE(T(1)->walkable);  // lower than 0.05 above the tile
    EXPECT_EQ(blocked, 9);
}

TEST_F(GridGeneratorTest, SquareGridsAreNotBuilt) {
    EXPECT_EQ(GridGenerator::GenerateSquareGrid(5, 5, 1.0f, 1.0f, 0.0f, GridManager::Master),
              nullptr);
}

}  // namespace
}  // namespace Korvane::grid_test

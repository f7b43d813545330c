// A generated battle grid as the battle camera sees it, in a ground and a space environment.
#include "assets/BattleEnvironments.h"
#include "platform/render/RenderTest.h"

#include "assets/models/ModelLibrary.h"
#include "tactics/battle/BattleEnvDB.h"
#include "tactics/battle/FactionManager.h"
#include "tactics/battle/GameControl.h"
#include "tactics/battle/KVBattleEnvInfo.h"
#include "tactics/grid/Grid.h"
#include "tactics/grid/GridManager.h"
#include "tactics/grid/GridObstacleDB.h"
#include "tactics/grid/Tile.h"

#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/PngFile.h"

namespace Korvane {
namespace {

// Stands up only the parts of a battle that the grid needs, then leaves the test to step the world
// and take the picture.
class GridRenderTest : public RenderTest {
protected:
    // Wires the scene in dependency order: the held singletons first, then the environment, then
    // the camera, and the grid last, so that GridManager::Init runs with cover enabled and
    // currentEnv already pointing at this environment. Nothing is cleared here, so the caller has
    // to empty the world before building a second time.
    void Build(const engine::Blueprint& envBlueprint) {
        ModelLibrary::RegisterResources();
        engine::Object& held = engine::Object::Create("Held");
        held.SetActive(false);
        GameControl::instance = &held.AddComponent<GameControl>();
        GameControl::instance->enableCover = true;
        auto& envDB = held.AddComponent<BattleEnvDB>();
        BattleEnvDB::instance = &envDB;

        engine::Object& battle = engine::Object::Create("BattleObject");
        battle.AddComponent<GridObstacleDB>();
        engine::Object& env = engine::Object::Instantiate(envBlueprint);
        env.GetTransform().SetParent(&battle.GetTransform(), false);
        env.GetTransform().SetLocalPosition({0.0f, -0.1f, 0.0f});
        BattleEnvDB::currentEnv = env.GetComponent<KVBattleEnvInfo>();

        engine::Object& camObj = engine::Object::Create("BattleCamera", &battle.GetTransform());
        camObj.GetTransform().SetPosition({0.0f, 11.0f, -12.5f});
        // From height 11 the view drops 11 units over 12 units of depth, which is roughly 42
        // degrees below the horizontal.
        camObj.GetTransform().LookAt({0.0f, 0.0f, -0.5f});
        auto& camera = camObj.AddComponent<engine::Camera>();
        camera.fieldOfView = 50.0f;
        camera.isMain = true;

        engine::Object& managers = engine::Object::Create("GameControl", &battle.GetTransform());
        auto& grid = managers.AddComponent<GridManager>();
        // Thirteen columns that alternate between 7 and 8 tiles give 7 x 7 + 6 x 8 = 97 tiles, the
        // total the test expects.
        grid.width = 13;
        grid.length = 8;
        grid.tileSize = 1.5f;
        grid.unwalkableRate = 0.1f;
        grid.gridColliderType = GridManager::Master;
        grid.generateGridOnStart = true;
        grid.Init();
    }
};

TEST_F(GridRenderTest, GeneratedGridReadsOnGroundAndInSpace) {
    if (!haveGl) GTEST_SKIP() << "no OpenGL context";
    const struct {
        const char* name;
        const engine::Blueprint& env;
    } kinds[] = {{"grid_ground", BattleEnvironments::Ground()[0]},
                 {"grid_space", BattleEnvironments::Space()[0]}};
    for (const auto& k : kinds) {
        // Clearing drops the objects of the previous environment, and seeding again gives both
        // environments the same random sequence, so a single blocked count can serve for both.
        engine::World::Clear();
        engine::Random::InitState(2024);
        Build(k.env);
        Step();
        Step();
        const auto& tiles = GridManager::GetTileList();
        ASSERT_EQ(tiles.size(), 97u) << k.name;
        int blocked = 0;
        for (const Tile* t : tiles) blocked += t->walkable ? 0 : 1;
        // This count belongs to seed 2024 and an unwalkable rate of 0.1. A change to either, or to
        // how many random draws come before the grid, can move it.
        EXPECT_EQ(blocked, 17) << k.name;
        const auto shot = SaveScreenshot(k.name);
        // Reading the file back shows that a decodable PNG was written. No pixels are compared, so
        // how the grid looks has to be judged by eye.
        ASSERT_TRUE(engine::PngFile::Read(shot)) << k.name;
    }
}

}  // namespace
}  // namespace Korvane

// One lit environment of each kind, drawn as the battle camera sees it, with the grid's tiles
// and a few obstacles standing in it.
#include "assets/BattleEnvironments.h"
#include "platform/render/RenderTest.h"

#include "assets/models/BattleScene.h"
#include "assets/models/TileModels.h"
#include "tactics/battle/KVBattleEnvInfo.h"
#include "tactics/view/CameraControl.h"

#include "platform/Object.h"
#include "platform/render/BloomEffect.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderSettings.h"

#include <glm/gtc/quaternion.hpp>

#include <string>

namespace {

using namespace engine;

float Luma(const glm::vec4& c) {
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

class BattleEnvironmentRenderTest : public RenderTest {
protected:
    // Places the environment 0.1 below the battle root, as the launch does, with the grid's
    // tiles and an obstacle of the environment on every fourth tile.
    void Place(const Blueprint& env) {
        Object& battle = Object::Create("BattleObject");
        Object& rig = Object::Create("CameraRig", &battle.GetTransform());
        rig.AddComponent<Korvane::CameraControl>();
        Object& camObj = Object::Create("BattleCamera", &rig.GetTransform());
        camObj.GetTransform().SetPosition({0.0f, 11.0f, -12.5f});
        camObj.GetTransform().LookAt({0.0f, 0.0f, -0.5f});
        camera = &camObj.AddComponent<Camera>();
        camera->fieldOfView = 50.0f;
        camera->isMain = true;
        camera->backgroundColor = {0.0f, 0.0f, 0.0f, 1.0f};

        Object& e = Object::Instantiate(env);
        e.GetTransform().SetParent(&battle.GetTransform(), false);
        e.GetTransform().SetLocalPosition({0.0f, -0.1f, 0.0f});
        info = e.GetComponent<Korvane::KVBattleEnvInfo>();

        Korvane::TileModels::TileMaterial()->SetColor(info->GetGridColor());
        const glm::quat tileRot = glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0));
        const auto tiles = battle_scene::TilePositions();
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            Object& t = Object::Instantiate(Korvane::TileModels::HexTile(), tiles[i], tileRot);
            t.GetTransform().SetLocalScale(glm::vec3(battle_scene::kTileSize));
            if (i % 4 == 2) {
                const Blueprint kind = info->GetObstacleTemplate(i % 8 == 2 ? 0 : 1);
                Object::Instantiate(kind, tiles[i],
                                    glm::angleAxis(glm::radians(info->GetObstacleRotationSpacing() *
                                                                static_cast<float>(i % 5)),
                                                   glm::vec3(0, 1, 0)));
            }
        }
    }

    Camera* camera = nullptr;
    Korvane::KVBattleEnvInfo* info = nullptr;
};

TEST_F(BattleEnvironmentRenderTest, EachKindOfEnvironmentReadsAsGroundObstaclesAndLight) {
    if (!haveGl) GTEST_SKIP() << "no OpenGL context";
    const struct {
        const char* name;
        const Blueprint& env;
    } kinds[] = {{"env_space", Korvane::BattleEnvironments::Space()[0]},
                 {"env_ground", Korvane::BattleEnvironments::Ground()[0]},
                 {"env_buildings", Korvane::BattleEnvironments::GroundWithBuildings()[1]}};
    for (const auto& k : kinds) {
        World::Clear();
        Place(k.env);
        Step();  // the environment's first frame puts its lighting in
        Step();
        EXPECT_EQ(RenderSettings::AmbientColor(), info->ambientLightColor) << k.name;
        const auto* bloom = camera->GetObject().GetComponent<BloomEffect>();
        ASSERT_NE(bloom, nullptr) << k.name;
        EXPECT_EQ(bloom->threshold, info->bloomThreshold) << k.name;
        const auto shot = SaveScreenshot(k.name);
        ASSERT_TRUE(PngFile::Read(shot)) << k.name;
        // The terrain fills the view to the top: nothing of the picture is bare background.
        EXPECT_GT(
            Luma(ScreenPixel(640, 700)) + Luma(ScreenPixel(40, 40)) + Luma(ScreenPixel(1240, 40)),
            0.01f)
            << k.name;
        // The middle of the grid is lit well enough to read.
        EXPECT_GT(Luma(ScreenPixel(640, 330)), 0.05f) << k.name;
    }
}

}  // namespace

// An environment's own lighting: put in on its first frame, the campaign's given back when it
// goes; an environment that keeps the scene's lighting touches neither.
#include "tactics/battle/KVBattleEnvInfo.h"

#include "core/CampaignFixture.h"
#include "tactics/view/CameraControl.h"
#include "ui/frontend/UIMenuOption.h"

#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/render/BloomEffect.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"

namespace Korvane {
namespace {

using engine::RenderSettings;

const glm::vec4 kCampaignAmbient{0.2f, 0.2f, 0.25f, 1.0f};
const glm::vec4 kBattleAmbient{0.5f, 0.3f, 0.1f, 1.0f};

class BattleEnvLightingTest : public CampaignTest {
protected:
    void SetUp() override {
        CampaignTest::SetUp();
        mainLight = &engine::Object::Create("MainLight");
        control->mainDirLight = mainLight;
        options = &engine::Object::Create("Options").AddComponent<Korvane_UI::UIMenuOption>();
        engine::Object& rig = engine::Object::Create("CameraRig");
        rig.AddComponent<CameraControl>();
        camera = &engine::Object::Create("BattleCamera", &rig.GetTransform())
                      .AddComponent<engine::Camera>();
        RenderSettings::SetAmbientColor(kCampaignAmbient);
        Step(0.0f);
    }
    // An environment under the battle, with its own directional light.
    engine::Ref<engine::Object> Env(bool useDefaultLighting) {
        engine::Object& env = engine::Object::Create("Env");
        env.SetActive(false);
        auto& info = env.AddComponent<KVBattleEnvInfo>();
        info.useDefaultLighting = useDefaultLighting;
        info.ambientLightColor = kBattleAmbient;
        info.bloomThreshold = 0.7f;
        info.bloomIntensity = 0.9f;
        info.dirLightSrc =
            &engine::Object::Create("Sun", &env.GetTransform()).AddComponent<engine::Light>();
        env.SetActive(true);
        return engine::Ref<engine::Object>(&env);
    }
    static void Remove(const engine::Ref<engine::Object>& env) {
        engine::Object::Destroy(env.Get());
    }
    const engine::BloomEffect* Bloom() const {
        return camera->GetObject().GetComponent<engine::BloomEffect>();
    }

    engine::Object* mainLight = nullptr;
    Korvane_UI::UIMenuOption* options = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(BattleEnvLightingTest, ALitEnvironmentPutsItsLightingInAndGivesTheCampaignsBack) {
    const auto env = Env(false);
    Step();
    EXPECT_EQ(RenderSettings::AmbientColor(), kBattleAmbient);
    EXPECT_FALSE(mainLight->ActiveSelf());
    EXPECT_EQ(options->dirLightList.size(), 1u);
    ASSERT_NE(Bloom(), nullptr);
    EXPECT_EQ(Bloom()->threshold, 0.7f);
    EXPECT_EQ(Bloom()->intensity, 0.9f);
    EXPECT_TRUE(KVBattleEnvInfo::set);
    EXPECT_EQ(KVBattleEnvInfo::cachedAmbientLightColor, kCampaignAmbient);

    Remove(env);
    Step();
    ASSERT_FALSE(env);
    EXPECT_EQ(RenderSettings::AmbientColor(), kCampaignAmbient);
    EXPECT_TRUE(mainLight->ActiveSelf());
    EXPECT_TRUE(options->dirLightList.empty());
    EXPECT_EQ(Bloom()->threshold, 0.7f) << "the bloom values stay";
}

// Kept lighting changes nothing when placed and restores nothing when it goes, even after an
// earlier environment has left its cached colour behind.
TEST_F(BattleEnvLightingTest, AnEnvironmentOnDefaultLightingChangesAndRestoresNothing) {
    const auto lit = Env(false);
    Step();
    Remove(lit);
    Step();
    ASSERT_TRUE(KVBattleEnvInfo::set);

    // The scene's lighting as it stands when the next battle is placed.
    const glm::vec4 now{0.9f, 0.8f, 0.7f, 1.0f};
    RenderSettings::SetAmbientColor(now);
    mainLight->SetActive(false);
    camera->GetObject().GetComponent<engine::BloomEffect>()->threshold = 0.3f;

    const auto kept = Env(true);
    Step();
    EXPECT_EQ(RenderSettings::AmbientColor(), now);
    EXPECT_FALSE(mainLight->ActiveSelf());
    EXPECT_TRUE(options->dirLightList.empty());
    EXPECT_EQ(Bloom()->threshold, 0.3f);
    EXPECT_EQ(KVBattleEnvInfo::cachedAmbientLightColor, kCampaignAmbient);
    Remove(kept);
    Step();
    ASSERT_FALSE(kept);
    EXPECT_EQ(RenderSettings::AmbientColor(), now);
    EXPECT_FALSE(mainLight->ActiveSelf()) << "the main light is not switched back on";
    EXPECT_TRUE(options->dirLightList.empty());
}

// An environment that goes before its first frame never put its lighting in, so it gives
// nothing back either (the cached colour belongs to an earlier battle).
TEST_F(BattleEnvLightingTest, AnEnvironmentGoneBeforeItsFirstFrameRestoresNothing) {
    const auto lit = Env(false);
    Step();
    Remove(lit);
    Step();
    const glm::vec4 now{0.9f, 0.8f, 0.7f, 1.0f};
    RenderSettings::SetAmbientColor(now);
    mainLight->SetActive(false);
    const auto early = Env(false);
    engine::Object::DestroyNow(early.Get());
    Step();
    EXPECT_EQ(RenderSettings::AmbientColor(), now);
    EXPECT_FALSE(mainLight->ActiveSelf());
}

}  // namespace
}  // namespace Korvane

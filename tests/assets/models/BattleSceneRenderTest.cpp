/*
 * Renders the shared battle scene and judges it by the pixels that come out: paint colours, layer
 * masks, and a model drawn alone into an icon texture. Each change to the scene is followed by
 * Step, and only then are pixels read. The mech's pixel position is worked out once and reused, so
 * neither the camera nor the mech may move between the checks.
 */
#include "assets/models/BattleScene.h"
#include "platform/render/RenderTest.h"

#include "platform/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/LayerMask.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "tactics/units/UnitModelParts.h"

using namespace engine;

namespace {

// Sets both colour slots alike, so the pixel tested does not depend on which of the two covers
// that spot.
void Paint(Object& model, const glm::vec4& color) {
    for (MeshRenderer* r : Korvane::UnitModelParts::Of(model).bodyRenderers) {
        r->SharedMaterial()->SetColor("_Color1", color);
        r->SharedMaterial()->SetColor("_Color2", color);
    }
}

// The screen pixel over a model's aim point.
glm::ivec2 AimPixel(const Camera& cam, Object& model) {
    const glm::vec3 p =
        cam.WorldToScreenPoint(Korvane::UnitModelParts::Of(model).targetPoint->Position());
    return {static_cast<int>(p.x), static_cast<int>(p.y)};
}

// The channel must exceed twice each other one plus 0.05. Green 0.5 against red 0.2 passes (0.5 >
// 0.45); the 0.05 keeps near-black pixels from counting, as 0.04 against 0 fails. Alpha is
// ignored.
bool Dominant(const glm::vec4& c, int channel) {
    for (int k = 0; k < 3; ++k)
        if (k != channel && !(c[channel] > c[k] * 2.0f + 0.05f)) return false;
    return true;
}

}  // namespace

TEST_F(RenderTest, BattleSceneDrawsPaintLayersAndIcons) {
    battle_scene::Scene scene = battle_scene::Build();
    Object& mech = *scene.mechs[2];
    Paint(mech, {0.0f, 0.9f, 0.0f, 1.0f});
    Step();
    const std::filesystem::path shot = SaveScreenshot("battle_scene");
    const auto png = PngFile::Read(shot);
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width, 1280);
    EXPECT_EQ(png->height, 720);

    // The paint colours of the material are what the mech's pixels show.
    const glm::ivec2 at = AimPixel(*scene.camera, mech);
    EXPECT_TRUE(Dominant(ScreenPixel(at.x, at.y), 1)) << "green paint expected";
    Paint(mech, {0.0f, 0.0f, 0.9f, 1.0f});
    Step();
    EXPECT_TRUE(Dominant(ScreenPixel(at.x, at.y), 2)) << "blue paint expected";

    // A camera that leaves out the units' layer does not show the mech.
    scene.camera->cullingMask &= ~LayerMask::Of(battle_scene::kUnitLayer);
    Step();
    // This same pixel was blue a step ago, and only the mask has changed since.
    EXPECT_FALSE(Dominant(ScreenPixel(at.x, at.y), 2));
    scene.camera->cullingMask |= LayerMask::Of(battle_scene::kUnitLayer);

    // The icon stage: a camera drawing one layer into a 128 x 128 target, far from the battle.
    constexpr int kIconLayer = 20;
    scene.camera->cullingMask &= ~LayerMask::Of(kIconLayer);
    // Without the sun, the icon model is lit by the stage's own light, whose mask holds just the
    // icon layer.
    scene.sun->cullingMask &= ~LayerMask::Of(kIconLayer);
    Object& stage = Object::Create("IconStage");
    stage.GetTransform().SetPosition({200.0f, 0.0f, 0.0f});
    Object& iconModel =
        Object::Instantiate(Korvane::MechModels::Blueprint(3), &stage.GetTransform());
    iconModel.GetTransform().SetLocalEulerAngles({0.0f, 200.0f, 0.0f});
    // Recursive, because the model's parts are objects of their own and the icon camera draws this
    // layer only.
    iconModel.SetLayerRecursively(kIconLayer);
    Paint(iconModel, {0.9f, 0.1f, 0.1f, 1.0f});
    Object& iconCam = Object::Create("IconCamera", &stage.GetTransform());
    iconCam.GetTransform().SetLocalPosition({0.0f, 1.0f, -3.2f});
    iconCam.GetTransform().LookAt(stage.GetTransform().Position() + glm::vec3(0, 0.8f, 0));
    Camera& cam = iconCam.AddComponent<Camera>();
    cam.cullingMask = LayerMask::Of(kIconLayer);
    // Zero alpha here is what leaves the icon clear around the model, as the corner pixel checks
    // below.
    cam.backgroundColor = {0.0f, 0.0f, 0.0f, 0.0f};
    cam.depth = -10.0f;
    cam.targetTexture = std::make_shared<RenderTexture>(128, 128);
    Object& glow = Object::Create("IconLight", &stage.GetTransform());
    glow.GetTransform().SetEulerAngles({30.0f, 20.0f, 0.0f});
    glow.AddComponent<Light>().cullingMask = LayerMask::Of(kIconLayer);
    Step();

    // ReadPixels names no source and reads the active target, so this must come before it, and
    // after the Step that draws the icon.
    RenderTexture::SetActive(cam.targetTexture);
    auto texture = std::make_shared<Texture>(128, 128, false);
    texture->ReadPixels(0, 0, 128, 128, 0, 0);
    texture->Apply();
    const auto icon = Sprite::Create(texture, {0.5f, 0.5f});
    RenderTexture::SetActive(nullptr);
    PngFile::Write(std::filesystem::path(KORVANE_BUILD_DIR) / "screenshots" / "icon.png", 128, 128,
                   texture->Pixels());
    EXPECT_EQ(icon->Rect(), glm::vec4(0, 0, 128, 128));
    const glm::vec4 middle = texture->GetPixel(64, 64);
    EXPECT_NEAR(middle.a, 1.0f, 0.01f);
    EXPECT_TRUE(Dominant(middle, 0)) << "the icon shows the red paint";
    EXPECT_NEAR(texture->GetPixel(2, 2).a, 0.0f, 0.01f) << "outside the model the icon is clear";
    // The battle view never shows the icon stage's model.
    const glm::vec3 onScreen = scene.camera->WorldToScreenPoint(stage.GetTransform().Position());
    // Off screen means left of the view, right of it, or at negative depth.
    EXPECT_TRUE(onScreen.x < 0 || onScreen.x > 1280 || onScreen.z < 0);
}

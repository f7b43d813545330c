#include "platform/render/RenderTest.h"

#include "assets/models/BattleScene.h"
#include "assets/models/MeshBuilder.h"
#include "platform/Object.h"
#include "platform/render/BloomEffect.h"
#include "platform/render/BlurEffect.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"
#include "platform/sdl/GlDevice.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

using namespace engine;
using Korvane::MeshBuilder;

namespace {

struct Stage {
    Camera* camera;
    Light* light;
};

Stage MakeStage() {
    Object& camObj = Object::Create("Camera");
    camObj.GetTransform().SetPosition({0, 2, -6});
    camObj.GetTransform().LookAt({0, 0, 0});
    Camera& cam = camObj.AddComponent<Camera>();
    cam.backgroundColor = {0, 0, 0.2f, 1};
    Object& lightObj = Object::Create("Sun");
    lightObj.GetTransform().SetEulerAngles({50, 30, 0});
    Light& light = lightObj.AddComponent<Light>();
    return {&cam, &light};
}

// The stage with bloom of full intensity on its camera, over a background.
Stage MakeBloomStage(const glm::vec4& background, float threshold) {
    Stage stage = MakeStage();
    stage.camera->backgroundColor = background;
    auto& bloom = stage.camera->GetObject().AddComponent<BloomEffect>();
    bloom.threshold = threshold;
    bloom.intensity = 1.0f;
    return stage;
}

MeshRenderer& MakeBox(const std::string& name, const glm::vec3& pos, std::shared_ptr<Material> mat,
                      const glm::vec4& paint = MeshBuilder::kMain) {
    Object& o = Object::Create(name);
    o.GetTransform().SetPosition(pos);
    auto mesh = MeshBuilder().Paint(paint).BevelBox({1, 1, 1}, 0.1f).Build(name);
    return o.AddComponent<MeshRenderer>(mesh, std::move(mat));
}

// A matte ground under the stage (no highlight, casting no shadow), `size` on a side.
void MakeMatteGround(float size) {
    auto ground = std::make_shared<Material>(ShaderKind::Lit);
    ground->SetFloat("_Specular", 0.0f);
    Object& g = Object::Create("Ground");
    g.GetTransform().SetPosition({0, -0.5f, 0});
    g.AddComponent<MeshRenderer>(MeshBuilder().Quad({size, size}).Build("g"), ground).castShadows =
        false;
}

}  // namespace

TEST_F(RenderTest, PaintedBoxShowsItsMainColourInTheMiddleOfTheScreen) {
    MakeStage();
    auto mat = std::make_shared<Material>(ShaderKind::Painted);
    mat->SetColor("_Color1", {1, 0, 0, 1});
    MakeBox("Box", {0, 0, 0}, mat);
    {
        Object& g = Object::Create("Ground");
        g.GetTransform().SetPosition({0, -0.5f, 0});
        auto ground = std::make_shared<Material>(ShaderKind::Lit);
        g.AddComponent<MeshRenderer>(MeshBuilder().Quad({10, 10}).Build("g"), ground);
    }
    DrawFrame();
    SaveScreenshot("gl_box");
    const glm::vec4 c = ScreenPixel(640, 360);
    EXPECT_GT(c.r, 0.3f);
    EXPECT_LT(c.g, 0.1f);
    EXPECT_LT(c.b, 0.1f);
    // Above the horizon only the camera's clear colour shows.
    const glm::vec4 sky = ScreenPixel(5, 715);
    EXPECT_NEAR(sky.b, 0.2f, 0.02f);
}

// A box over a plain ground (no highlight, casting no shadow): the shadow map is drawn once,
// kept while nothing moves, and drawn again when the box moves; its shadow shows on the ground
// and follows the box.
TEST_F(RenderTest, ShadowMapIsKeptWhileNothingMovesAndFollowsTheCaster) {
    Stage stage = MakeStage();
    stage.light->GetTransform().SetEulerAngles({60, 160, 0});  // the shadow falls toward the camera
    MakeMatteGround(12);
    MeshRenderer& box = MakeBox("Box", {0, 1, 0}, std::make_shared<Material>(ShaderKind::Lit));
    auto* device = GlDevice::Current();
    ASSERT_NE(device, nullptr);

    // Where the shadow of the box's centre falls on the ground, on screen.
    auto shadowPixel = [&](const glm::vec3& at) {
        const glm::vec3 d = stage.light->Direction();
        const glm::vec3 p = at + d * ((at.y + 0.5f) / -d.y);
        const glm::vec3 s = stage.camera->WorldToScreenPoint(p);
        return ScreenPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    };
    DrawFrame();
    EXPECT_TRUE(device->LastFrame().shadowMapDrawn);
    // A software renderer finishes a map drawn anew before the pass that reads it begins.
    EXPECT_EQ(device->LastFrame().shadowMapWaited, device->PostProcess().SoftwareRenderer());
    const float litGround = ScreenPixel(100, 100).r;
    EXPECT_LT(shadowPixel({0, 1, 0}).r, litGround * 0.7f) << "the shadow shows on the ground";
    DrawFrame();
    EXPECT_FALSE(device->LastFrame().shadowMapDrawn) << "nothing moved";
    EXPECT_FALSE(device->LastFrame().shadowMapWaited) << "a kept map is not waited for";
    EXPECT_LT(shadowPixel({0, 1, 0}).r, litGround * 0.7f) << "the kept map still shadows";

    box.GetTransform().SetPosition({-2.5f, 1, 0});
    DrawFrame();
    SaveScreenshot("gl_shadow_moved");
    EXPECT_TRUE(device->LastFrame().shadowMapDrawn);
    EXPECT_LT(shadowPixel({-2.5f, 1, 0}).r, litGround * 0.7f) << "the shadow follows the box";
    EXPECT_NEAR(shadowPixel({0, 1, 0}).r, litGround, 0.08f) << "and leaves its old place";
}

// While one caster moves and the others stand still, the still ones are drawn once into a
// depth layer of their own that each frame copies into the map before drawing the moving one:
// the picture is exactly the one a device drawing every caster at once gives.
TEST_F(RenderTest, MovingCasterOverTheKeptStillCastersGivesTheSamePicture) {
    Stage stage = MakeStage();
    stage.light->GetTransform().SetEulerAngles({60, 160, 0});
    MakeMatteGround(12);
    auto lit = std::make_shared<Material>(ShaderKind::Lit);
    MakeBox("Left", {-2.5f, 1, 0}, lit);
    MakeBox("Right", {2.5f, 1, 0}, lit);
    MeshRenderer& box = MakeBox("Middle", {0, 1, 0}, lit);
    auto* device = GlDevice::Current();
    ASSERT_NE(device, nullptr);
    DrawFrame();
    // Small steps, then a jump across the middle: after the first, each frame copies back
    // from the layer only where the box was and is (its old shadow must go all the same).
    for (float x : {0.3f, 0.6f, -0.9f, 0.6f}) {
        box.GetTransform().SetPosition({x, 1, 0});
        DrawFrame();
        EXPECT_TRUE(device->LastFrame().shadowMapDrawn);
        EXPECT_TRUE(device->LastFrame().shadowLayerCopied) << "the still boxes from the layer";
        EXPECT_EQ(device->LastFrame().shadowMapWaited, device->PostProcess().SoftwareRenderer());
    }
    const int map = QualitySettings::ShadowResolution();
    EXPECT_GT(device->LastFrame().shadowTexelsCopied, 0);
    EXPECT_LT(device->LastFrame().shadowTexelsCopied, map * map / 2)
        << "only the moving box's part of the map is copied back";
    SaveScreenshot("gl_shadow_layer");
    const auto kept =
        Graphics::Device().ReadPixels(nullptr, 0, 0, Screen::Width(), Screen::Height());

    Graphics::SetDevice(GlDevice::Create());
    DrawFrame();
    ASSERT_NE(GlDevice::Current(), nullptr);
    EXPECT_FALSE(GlDevice::Current()->LastFrame().shadowLayerCopied);
    const auto whole =
        Graphics::Device().ReadPixels(nullptr, 0, 0, Screen::Width(), Screen::Height());
    EXPECT_TRUE(kept == whole) << "the kept layer changes the picture";
    // The moving box's shadow is there: darker ground between the still boxes' shadows.
    const glm::vec3 d = stage.light->Direction();
    const glm::vec3 p = glm::vec3(0.6f, 1, 0) + d * (1.5f / -d.y);
    const glm::vec3 s = stage.camera->WorldToScreenPoint(p);
    EXPECT_LT(ScreenPixel(static_cast<int>(s.x), static_cast<int>(s.y)).r,
              ScreenPixel(100, 100).r * 0.7f);
}

// Bloom follows its quality setting: off leaves the picture as it is drawn (straight into the
// window), low gives a glow around a bright light, high a wider one.
TEST_F(RenderTest, BloomFollowsItsQualitySetting) {
    const Stage stage = MakeBloomStage({0, 0, 0, 1}, 0.5f);
    auto lamp = std::make_shared<Material>(ShaderKind::Unlit);
    lamp->SetColor({4, 4, 4, 1});
    Object& o = Object::Create("Lamp");
    o.GetTransform().SetLocalScale(glm::vec3(0.3f));
    o.AddComponent<MeshRenderer>(MeshBuilder().BevelBox({1, 1, 1}, 0.1f).Build("lamp"), lamp);
    const glm::vec3 c = stage.camera->WorldToScreenPoint({0, 0, 0});
    const int x = static_cast<int>(c.x), y = static_cast<int>(c.y);
    float glow[3] = {0, 0, 0};
    for (int quality = 0; quality <= 2; ++quality) {
        QualitySettings::SetBloomQuality(quality);
        DrawFrame();
        EXPECT_GT(ScreenPixel(x, y).r, 0.99f) << "quality " << quality;
        glow[quality] = ScreenPixel(x + 30, y).r;  // about 12 pixels beside the lamp
    }
    EXPECT_LT(glow[0], 0.01f) << "no bloom: the background stays black";
    EXPECT_GT(glow[1], 0.01f) << "low";
    EXPECT_GT(glow[2], glow[1] * 2.0f) << "high reaches further";
    QualitySettings::SetBloomQuality(7);
    EXPECT_EQ(QualitySettings::BloomQuality(), 2);
    QualitySettings::SetBloomQuality(-1);
    EXPECT_EQ(QualitySettings::BloomQuality(), 0);
}

// Over an even field the glow is even too, out to the edges and corners: the blur keeps the
// light it spreads, at both qualities. Threshold 0.4 keeps a third of the red 0.6, so the field
// comes out at 4/3 of itself.
TEST_F(RenderTest, BloomOverAnEvenFieldAddsAnEvenGlow) {
    MakeBloomStage({0.6f, 0.3f, 0.15f, 1}, 0.4f);
    const glm::vec3 expected = glm::vec3(0.6f, 0.3f, 0.15f) * (4.0f / 3.0f);
    for (int quality : {1, 2, -1, -2}) {  // negative: the glow blurred in a pass of its own
        GlDevice::Current()->PostProcess().SetGlowOnCpu(quality > 0);
        quality = std::abs(quality);
        QualitySettings::SetBloomQuality(quality);
        DrawFrame();
        for (auto [x, y] : {std::pair{640, 360},
                            {0, 0},
                            {1279, 0},
                            {0, 719},
                            {1279, 719},
                            {640, 0},
                            {0, 360},
                            {1279, 360},
                            {640, 719}}) {
            const glm::vec4 p = ScreenPixel(x, y);
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(p[c], expected[c], 3.0f / 255.0f)
                    << "quality " << quality << " at " << x << "," << y << " channel " << c;
        }
    }
}

// The glow blurred by the CPU (with a software renderer; added only where it lies) and in a
// pass of its own (with a graphics card) give the same picture, at both qualities: around lamps
// of three strengths, one of them cut by the window's edge, over a dim background.
TEST_F(RenderTest, BloomsTwoWaysOfBlurringGiveTheSamePicture) {
    MakeBloomStage({0.1f, 0.1f, 0.15f, 1}, 0.5f);
    for (auto [name, pos, brightness] : {std::tuple{"Strong", glm::vec3(0, 0, 0), 4.0f},
                                         {"Faint", glm::vec3(-1.5f, 0.5f, 0), 1.2f},
                                         {"Edge", glm::vec3(3.9f, 0, 0), 2.0f}}) {
        auto lamp = std::make_shared<Material>(ShaderKind::Unlit);
        lamp->SetColor({brightness, brightness * 0.8f, brightness * 0.5f, 1});
        Object& o = Object::Create(name);
        o.GetTransform().SetPosition(pos);
        o.GetTransform().SetLocalScale(glm::vec3(0.3f));
        o.AddComponent<MeshRenderer>(MeshBuilder().BevelBox({1, 1, 1}, 0.1f).Build(name), lamp);
    }
    GlPostProcess& post = GlDevice::Current()->PostProcess();
    for (int quality : {1, 2}) {
        QualitySettings::SetBloomQuality(quality);
        std::vector<std::uint8_t> picture[2];
        for (bool cpu : {false, true}) {
            post.SetGlowOnCpu(cpu);
            DrawFrame();
            picture[cpu] =
                Graphics::Device().ReadPixels(nullptr, 0, 0, Screen::Width(), Screen::Height());
        }
        int worst = 0, glowing = 0;
        for (std::size_t i = 0; i < picture[0].size(); ++i) {
            worst = std::max(worst, std::abs(picture[0][i] - picture[1][i]));
            if (i % 4 == 0 && picture[0][i] > 40 && picture[0][i] < 250) ++glowing;
        }
        EXPECT_LE(worst, 2) << "quality " << quality;
        EXPECT_GT(glowing, 2000) << "quality " << quality << ": the lamps glow";
    }
}

// The screen blur over a bloomed picture (a menu opened over a battle) needs a buffer of its
// own, made on the first frame that asks for it: that frame shows the picture as every later
// one does, by both ways of blurring the glow, not a black screen.
TEST_F(RenderTest, TheFirstFrameOfTheScreenBlurOverBloomShowsThePicture) {
    MakeBloomStage({0.6f, 0.3f, 0.15f, 1}, 0.4f);
    Object::Create("Blur").AddComponent<BlurEffect>().size = 2.0f;
    for (bool cpu : {false, true}) {
        // A fresh backend, so that the frame below is the first with the blur over the bloom.
        Graphics::SetDevice(GlDevice::Create());
        GlDevice::Current()->PostProcess().SetGlowOnCpu(cpu);
        std::vector<std::uint8_t> picture[2];
        for (auto& p : picture) {
            DrawFrame();
            p = Graphics::Device().ReadPixels(nullptr, 0, 0, Screen::Width(), Screen::Height());
        }
        const std::size_t middle = (static_cast<std::size_t>(Screen::Height() / 2) *
                                        static_cast<std::size_t>(Screen::Width()) +
                                    static_cast<std::size_t>(Screen::Width() / 2)) *
                                   4;
        EXPECT_GT(picture[0][middle], 180) << (cpu ? "glow on the CPU" : "glow on the GPU");
        int worst = 0;
        for (std::size_t i = 0; i < picture[0].size(); ++i)
            worst = std::max(worst, std::abs(picture[0][i] - picture[1][i]));
        EXPECT_LE(worst, 1) << (cpu ? "glow on the CPU" : "glow on the GPU")
                            << ": the first frame differs from the second";
    }
}

// A render target let go of while the screen stands still loses its GPU copy at once, though
// no frame is drawn: a still screen draws none for as long as it stays still, and the copy of a
// multisampled target is megabytes.
TEST_F(RenderTest, ATargetLetGoOfOnAStillScreenIsFreedWithoutADrawnFrame) {
    MakeStage();
    Object& offObj = Object::Create("OffScreen");
    Camera& off = offObj.AddComponent<Camera>();
    off.backgroundColor = {1, 0, 0, 1};
    off.targetTexture = std::make_shared<RenderTexture>(64, 32);
    off.targetTexture->antiAliasing = 4;
    auto* device = GlDevice::Current();
    ASSERT_NE(device, nullptr);

    ASSERT_TRUE(Graphics::RenderChangedFrame());
    EXPECT_EQ(device->TargetsHeld(), 1u) << "the camera drew into its target";
    // The camera is off, and the screen's picture does not depend on it.
    offObj.SetActive(false);
    Graphics::RenderChangedFrame();
    EXPECT_FALSE(Graphics::RenderChangedFrame()) << "nothing on the screen changes";
    EXPECT_EQ(device->TargetsHeld(), 1u) << "the target still exists";

    off.targetTexture.reset();
    EXPECT_FALSE(Graphics::RenderChangedFrame()) << "still nothing on the screen changes";
    EXPECT_EQ(device->TargetsHeld(), 0u);
}

namespace {

// What a change to the stage below leaves of the last frame's screen picture.
enum class Redrawn { None, Part, All };

std::vector<std::uint8_t> WindowPixels() {
    return Graphics::Device().ReadPixels(nullptr, 0, 0, Screen::Width(), Screen::Height());
}

Redrawn LastRedrawn() {
    const GlDevice::FrameStats& s = GlDevice::Current()->LastFrame();
    if (s.screenKept) return Redrawn::None;
    return s.screenPixelsDrawn < Screen::Width() * Screen::Height() ? Redrawn::Part : Redrawn::All;
}

// Two tall pillars at far corners fix the shadow map's fit (it follows where the casters stand),
// as the many still things of a battle do; a box stands to the left.
void MakeCornerPillarsAndABox(const std::shared_ptr<Material>& lit) {
    for (float side : {-1.0f, 1.0f})
        MakeBox(side < 0 ? "Pillar A" : "Pillar B", {6.5f * side, 1.5f, -6.5f * side}, lit)
            .GetTransform()
            .SetLocalScale({0.5f, 4, 0.5f});
    MakeBox("Left", {-2.5f, 0.5f, 0}, lit);
}

// The same frame from a new device, which draws the whole picture (the next change is drawn by
// that one over what it drew here); how many of the window's bytes differ from `drawn`.
std::size_t BytesUnlikeAWholeDrawing(const std::vector<std::uint8_t>& drawn, bool cpuGlow) {
    Graphics::SetDevice(GlDevice::Create());
    if (!GlDevice::Current()) {
        ADD_FAILURE() << "no new device";
        return drawn.size();
    }
    GlDevice::Current()->PostProcess().SetGlowOnCpu(cpuGlow);
    Graphics::RenderFrame();
    EXPECT_EQ(LastRedrawn(), Redrawn::All);
    const std::vector<std::uint8_t> whole = WindowPixels();
    std::size_t differ = 0;
    for (std::size_t i = 0; i < drawn.size(); ++i) differ += drawn[i] != whole[i];
    return differ;
}

}  // namespace

// A frame drawn again keeps of the last frame's screen picture all that cannot have changed:
// all of it while nothing changed (only the copy into the window is made again), all but the
// part round what moved (where it was and is, and where its shadow falls) while only some
// things moved, and nothing otherwise. Every frame comes out to the byte as a new device
// drawing the whole picture gives it, over a stage with bloom, shadows on the ground and on a
// neighbour, a see-through box and a bright lamp; without and with anti-aliasing.
class KeptPictureTest : public RenderTest, public ::testing::WithParamInterface<int> {};

TEST_P(KeptPictureTest, AFrameDrawnAgainKeepsOfTheLastPictureOnlyWhatCannotHaveChanged) {
    QualitySettings::SetAntiAliasing(GetParam());
    Stage stage = MakeBloomStage({0.05f, 0.05f, 0.2f, 1}, 0.8f);
    stage.light->GetTransform().SetEulerAngles({40, 100, 0});  // long shadows to the side
    MakeMatteGround(14);
    auto lit = std::make_shared<Material>(ShaderKind::Lit);
    MakeCornerPillarsAndABox(lit);
    MeshRenderer& right = MakeBox("Right", {2.5f, 0.5f, 0}, lit);
    MeshRenderer& middle = MakeBox("Middle", {0, 1, 0}, lit);
    // A wider crate of a mesh of its own: moved from the back to the front it changes places
    // in the depth order, and what stood in its old place of the list is smaller than it.
    Object& crateObj = Object::Create("Crate");
    crateObj.GetTransform().SetPosition({-0.5f, 0, 3});
    crateObj.AddComponent<MeshRenderer>(MeshBuilder().BevelBox({2.2f, 1, 1.4f}, 0.1f).Build("c"),
                                        lit);
    Transform& crate = crateObj.GetTransform();
    auto glass = std::make_shared<Material>(ShaderKind::Unlit);
    glass->blend = BlendMode::Alpha;
    glass->SetColor({0.3f, 0.9f, 0.4f, 0.5f});
    MeshRenderer& pane = MakeBox("Pane", {-1, 0.5f, -1.5f}, glass);
    auto lampMat = std::make_shared<Material>(ShaderKind::Unlit);
    lampMat->SetColor({4, 3, 2, 1});
    MeshRenderer& lamp = MakeBox("Lamp", {1.5f, 2, 1}, lampMat);
    lamp.GetTransform().SetLocalScale(glm::vec3(0.3f));
    lamp.castShadows = false;
    auto texture = std::make_shared<Texture>(4, 4, false);
    lit->SetMainTexture(texture);
    Transform& camera = stage.camera->GetTransform();

    const std::vector<std::tuple<const char*, std::function<void()>, Redrawn>> changes = {
        {"nothing", [] {}, Redrawn::None},
        {"a small step",
         [&] {
             middle.GetTransform().SetPosition({0.3f, 1, 0});
         },
         Redrawn::Part},
        {"a turn",
         [&] {
             middle.GetTransform().SetEulerAngles({0, 30, 0});
         },
         Redrawn::Part},
        {"its shadow onto the neighbour",
         [&] {
             middle.GetTransform().SetPosition({1.2f, 1.5f, 0});
         },
         Redrawn::Part},
        {"a jump across the stage",
         [&] {
             middle.GetTransform().SetPosition({-2.5f, 1.8f, 0.5f});
         },
         Redrawn::Part},
        {"the see-through box over the others",
         [&] {
             pane.GetTransform().SetPosition({-2, 0.6f, -0.2f});
         },
         Redrawn::Part},
        {"the lamp, which glows",
         [&] {
             lamp.GetTransform().SetPosition({-0.5f, 2.2f, 0.5f});
         },
         Redrawn::Part},
        {"two things at once",
         [&] {
             right.GetTransform().SetPosition({2.8f, 0.5f, 0.4f});
             middle.GetTransform().SetPosition({0, 1, 0});
         },
         Redrawn::Part},
        {"the crate from the back to the front",
         [&] {
             crate.SetPosition({-0.5f, 0, -2.5f});
         },
         Redrawn::Part},
        {"and back",
         [&] {
             crate.SetPosition({0.5f, 0, 3});
         },
         Redrawn::Part},
        {"nothing again", [] {}, Redrawn::None},
        {"a colour",
         [&] {
             lit->SetColor({0.9f, 0.8f, 0.7f, 1});
         },
         Redrawn::All},
        {"a texture's pixels",
         [&] {
             texture->SetPixel(1, 1, {0.2f, 0.4f, 1, 1});
             texture->Apply();
         },
         Redrawn::All},
        {"the light",
         [&] {
             stage.light->GetTransform().SetEulerAngles({45, 110, 0});
         },
         Redrawn::All},
        {"the camera",
         [&] {
             camera.SetPosition({0.2f, 2, -6});
         },
         Redrawn::All},
        {"the glow's way of blurring",
         [] { GlDevice::Current()->PostProcess().SetGlowOnCpu(false); }, Redrawn::All},
        {"nothing on the other way", [] {}, Redrawn::None},
        {"a step on the other way",
         [&] {
             middle.GetTransform().SetPosition({-0.4f, 1, 0.2f});
         },
         Redrawn::Part},
        {"a box to the camera's eye",
         [&] {
             right.GetTransform().SetPosition({0.2f, 2, -6.2f});
         },
         Redrawn::All},
    };
    DrawFrame();
    bool cpuGlow = GlDevice::Current()->PostProcess().GlowOnCpu();
    for (const auto& [name, change, redrawn] : changes) {
        change();
        cpuGlow = GlDevice::Current()->PostProcess().GlowOnCpu();
        DrawFrame();
        EXPECT_EQ(LastRedrawn(), redrawn) << name;
        const std::vector<std::uint8_t> drawn = WindowPixels();
        if (std::string(name) == "its shadow onto the neighbour")
            SaveScreenshot("gl_redrawn_part_" + std::to_string(GetParam()));
        EXPECT_EQ(BytesUnlikeAWholeDrawing(drawn, cpuGlow), 0u)
            << name << ": bytes unlike the whole picture's";
    }
}

// Things far apart that move at once are drawn again in boxes of their own, each round one of
// them and its shadow, rather than in one box round both: every frame still comes out to the
// byte as a new device drawing the whole picture gives it, whatever moved in which box (a step,
// a turn, a rise that moves the shadow, a glowing lamp beside a box).
TEST_P(KeptPictureTest, ThingsFarApartAreDrawnAgainInBoxesOfTheirOwn) {
    QualitySettings::SetAntiAliasing(GetParam());
    MakeBloomStage({0.05f, 0.05f, 0.2f, 1}, 0.8f);
    MakeMatteGround(14);
    auto lit = std::make_shared<Material>(ShaderKind::Lit);
    for (float side : {-1.0f, 1.0f})  // to fix the shadow map's fit
        MakeBox("Pillar", {6.5f * side, 1.5f, -6.5f * side}, lit)
            .GetTransform()
            .SetLocalScale({0.5f, 4, 0.5f});
    Transform& left = MakeBox("Left", {-2.5f, 0.5f, 0}, lit).GetTransform();
    Transform& right = MakeBox("Right", {3, 0.5f, 0.5f}, lit).GetTransform();
    // A see-through pane across the edges of the far box's part, where a multisampling driver
    // writes samples outside the scissor box (GlPostProcess::KeepRing).
    auto glass = std::make_shared<Material>(ShaderKind::Unlit);
    glass->blend = BlendMode::Alpha;
    glass->SetColor({0.3f, 0.9f, 0.4f, 0.5f});
    MakeBox("Pane", {2.2f, 0.4f, -0.6f}, glass).GetTransform().SetLocalScale({1.2f, 1.6f, 0.2f});
    auto lampMat = std::make_shared<Material>(ShaderKind::Unlit);
    lampMat->SetColor({4, 3, 2, 1});
    MeshRenderer& lampBox = MakeBox("Lamp", {-2.5f, 2, 0}, lampMat);
    lampBox.castShadows = false;
    Transform& lamp = lampBox.GetTransform();
    lamp.SetLocalScale(glm::vec3(0.3f));

    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"both step",
         [&] {
             left.SetPosition({-2.8f, 0.5f, 0.2f});
             right.SetPosition({2.8f, 0.5f, 0.3f});
         }},
        {"both turn",
         [&] {
             left.SetEulerAngles({0, 20, 0});
             right.SetEulerAngles({0, -25, 0});
         }},
        {"one steps, the other rises",
         [&] {
             left.SetPosition({-2.6f, 0.5f, 0});
             right.SetPosition({2.8f, 1.1f, 0.3f});
         }},
        {"the lamp and the far box",
         [&] {
             lamp.SetPosition({-2.3f, 2.1f, 0.1f});
             right.SetPosition({3, 0.5f, 0.5f});
         }},
    };
    DrawFrame();
    for (const auto& [name, change] : changes) {
        change();
        const bool cpuGlow = GlDevice::Current()->PostProcess().GlowOnCpu();
        DrawFrame();
        const GlDevice::FrameStats& s = GlDevice::Current()->LastFrame();
        EXPECT_EQ(LastRedrawn(), Redrawn::Part) << name;
        EXPECT_GE(s.partBoxes, 2) << name << ": a box round each";
        if (std::string(name) == "both turn")
            SaveScreenshot("gl_redrawn_boxes_" + std::to_string(GetParam()));
        EXPECT_EQ(BytesUnlikeAWholeDrawing(WindowPixels(), cpuGlow), 0u)
            << name << ": bytes unlike the whole picture's";
    }
}

INSTANTIATE_TEST_SUITE_P(AntiAliasing, KeptPictureTest, ::testing::Values(0, 4));

// The battle as the benchmark draws it, one mech turning, at every anti-aliasing setting from
// the same pose: a wide turn away and back, then small steps. Each small step draws only a
// small part of the picture again, leaving out the meshes that land wholly outside it, and
// every frame comes out to the byte as a new device drawing the whole picture gives it.
TEST_F(RenderTest, ATurningMechInBattleRedrawsASmallPartToTheSamePicture) {
    const battle_scene::Scene scene = battle_scene::Build();
    Transform& turning = scene.mechs[0]->GetTransform();
    const glm::quat start = turning.Rotation();
    const int all = Screen::Width() * Screen::Height();
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    for (int samples : {0, 2, 4, 8}) {
        QualitySettings::SetAntiAliasing(samples);
        turning.SetRotation(start);
        DrawFrame();
        for (float yaw : {15.0f, 0.0f, 1.0f, 2.0f}) {
            turning.SetRotation(start * glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
            DrawFrame();
            const GlDevice::FrameStats s = GlDevice::Current()->LastFrame();
            const std::string at =
                std::to_string(samples) + " samples at " + std::to_string(yaw) + " degrees";
            EXPECT_TRUE(s.shadowMapDrawn) << at;
            EXPECT_EQ(s.screenSamples, std::min(samples, static_cast<int>(most))) << at;
            EXPECT_GT(s.screenPixelsDrawn, 0) << at;
            if (yaw >= 1.0f) {
                EXPECT_LT(s.screenPixelsDrawn, all / 10) << at << ": the part round the mech";
                // The other mechs and the tiles far from it are left out of such a frame.
                EXPECT_GT(s.itemsOutsidePart, 0) << at;
            }
            const std::vector<std::uint8_t> drawn = WindowPixels();
            Graphics::SetDevice(GlDevice::Create());
            ASSERT_NE(GlDevice::Current(), nullptr);
            DrawFrame();
            const std::vector<std::uint8_t> whole = WindowPixels();
            std::size_t differ = 0;
            for (std::size_t i = 0; i < drawn.size(); ++i) differ += drawn[i] != whole[i];
            EXPECT_EQ(differ, 0u) << at << ": bytes unlike the whole picture's";
        }
    }
}

// A camera that draws into a target (as the mech icons' camera does, at a stage of its own far
// from the battle) is drawn again every frame, but the screen's picture reads nothing of it:
// what moves before that camera alone leaves the screen's picture kept, and what moves on the
// screen draws only its part again, whatever the target's camera saw move at the same time.
// Every frame's window and target come out to the byte as a new device drawing both whole
// gives them; without and with anti-aliasing.
class KeptPictureBesideATargetTest : public RenderTest,
                                     public ::testing::WithParamInterface<int> {};

TEST_P(KeptPictureBesideATargetTest, WhatOnlyTheTargetsCameraSeesMoveLeavesTheScreenKept) {
    QualitySettings::SetAntiAliasing(GetParam());
    Stage stage = MakeBloomStage({0.05f, 0.05f, 0.2f, 1}, 0.8f);
    MakeMatteGround(14);
    auto lit = std::make_shared<Material>(ShaderKind::Lit);
    MakeCornerPillarsAndABox(lit);
    MeshRenderer& middle = MakeBox("Middle", {0, 1, 0}, lit);
    // The target's own stage: a model on a floor of its own, far off the screen's view.
    const glm::vec3 far(0, 0, -80);  // behind the screen's camera
    auto floorMat = std::make_shared<Material>(ShaderKind::Lit);
    Object& floor = Object::Create("Icon floor");
    floor.GetTransform().SetPosition(far + glm::vec3(0, -0.5f, 0));
    floor.AddComponent<MeshRenderer>(MeshBuilder().Quad({4, 4}).Build("f"), floorMat).castShadows =
        false;
    MeshRenderer& model = MakeBox("Icon model", far + glm::vec3(0, 0.5f, 0), lit);
    Object& iconObj = Object::Create("Icon camera");
    iconObj.GetTransform().SetPosition(far + glm::vec3(0, 3, -6));
    iconObj.GetTransform().LookAt(far);
    Camera& icon = iconObj.AddComponent<Camera>();
    icon.depth = -10.0f;
    icon.backgroundColor = {0, 0, 0, 0};
    icon.targetTexture = std::make_shared<RenderTexture>(128, 128);
    icon.targetTexture->antiAliasing = 4;
    const RenderTexture* target = icon.targetTexture.get();
    Transform& turned = model.GetTransform();

    const std::vector<std::tuple<const char*, std::function<void()>, Redrawn>> changes = {
        {"nothing", [] {}, Redrawn::None},
        {"the target's model turns",
         [&] {
             turned.SetEulerAngles({0, 20, 0});
         },
         Redrawn::None},
        {"and turns on",
         [&] {
             turned.SetEulerAngles({0, 35, 0});
         },
         Redrawn::None},
        {"a step on the screen",
         [&] {
             middle.GetTransform().SetPosition({0.3f, 1, 0});
         },
         Redrawn::Part},
        {"a step on the screen while the model turns",
         [&] {
             middle.GetTransform().SetPosition({0.5f, 1, 0.2f});
             turned.SetEulerAngles({0, 50, 0});
         },
         Redrawn::Part},
        {"the target's camera moves",
         [&] { iconObj.GetTransform().SetPosition(far + glm::vec3(1, 3, -6)); }, Redrawn::None},
        {"the screen's camera moves",
         [&] {
             stage.camera->GetTransform().SetPosition({0.2f, 2, -6});
         },
         Redrawn::All},
    };
    DrawFrame();
    for (const auto& [name, change, redrawn] : changes) {
        change();
        const bool cpuGlow = GlDevice::Current()->PostProcess().GlowOnCpu();
        DrawFrame();
        EXPECT_EQ(LastRedrawn(), redrawn)
            << name << ", pixels drawn: " << GlDevice::Current()->LastFrame().screenPixelsDrawn;
        const std::vector<std::uint8_t> drawn = WindowPixels();
        const std::vector<std::uint8_t> drawnTarget =
            Graphics::Device().ReadPixels(target, 0, 0, 128, 128);
        if (std::string(name) == "a step on the screen while the model turns")
            SaveScreenshot("gl_redrawn_beside_target_" + std::to_string(GetParam()));
        EXPECT_EQ(BytesUnlikeAWholeDrawing(drawn, cpuGlow), 0u)
            << name << ": bytes unlike the whole picture's";
        const std::vector<std::uint8_t> wholeTarget =
            Graphics::Device().ReadPixels(target, 0, 0, 128, 128);
        EXPECT_EQ(drawnTarget, wholeTarget) << name << ": the target unlike a whole drawing's";
        // The target shows its model, not only the clear background.
        std::size_t shown = 0;
        for (std::size_t i = 3; i < wholeTarget.size(); i += 4) shown += wholeTarget[i] > 0;
        EXPECT_GT(shown, wholeTarget.size() / 4 / 20) << name << ": the model in the target";
    }
}

INSTANTIATE_TEST_SUITE_P(AntiAliasing, KeptPictureBesideATargetTest, ::testing::Values(0, 4));

// The post effects after only a part of the scene buffer was drawn again keep of their own
// buffers what reads nothing of that part: the window comes out to the byte as the effects over
// the whole picture give it, with the glow blurred by the CPU or in a pass of its own, with and
// without the screen blur. The picture's size divides into none of the effects' smaller
// sizes, so that their taps straddle the part's edge; each change reaches the edges of its part
// (one runs off the picture's corner, one is a single pixel, some are parts of several boxes:
// far apart, with the quarter-size texels they reach shared, overlapping); without and with
// anti-aliasing.
class PartPostedTest : public RenderTest, public ::testing::WithParamInterface<int> {};

TEST_P(PartPostedTest, EffectsAfterAPartDrawnAgainGiveTheWholePicturesBytes) {
    struct Paint {
        const char* name;
        std::vector<glm::ivec4> boxes;  // x0, y0, x1, y1: filled, and said to be drawn again
        glm::vec4 color;                // as the scene buffer keeps it: half of the colour
    };
    const std::vector<Paint> paints = {
        {"a bright box", {{41, 23, 67, 58}}, {0.6f, 0.5f, 0.3f, 1}},
        {"a dark box over half of it", {{50, 19, 91, 40}}, {0.02f, 0.03f, 0.05f, 1}},
        {"a glow off the corner", {{-6, -4, 13, 9}}, {0.9f, 0.9f, 0.9f, 1}},
        {"a glow in the other corner", {{188, 101, 203, 117}}, {0.5f, 0.9f, 0.6f, 1}},
        {"a single pixel", {{101, 60, 102, 61}}, {1, 1, 1, 1}},
        {"nothing drawn", {{0, 0, 0, 0}}, {0, 0, 0, 1}},
        {"the bright box dimmed", {{41, 23, 67, 58}}, {0.3f, 0.25f, 0.2f, 1}},
        {"two glows far apart", {{3, 80, 30, 110}, {160, 5, 199, 31}}, {0.8f, 0.7f, 0.9f, 1}},
        {"two glows four pixels apart",
         {{70, 70, 90, 90}, {94, 66, 99, 95}},
         {0.9f, 0.6f, 0.5f, 1}},
        {"two boxes crossing", {{20, 40, 140, 46}, {60, 10, 66, 100}}, {0.1f, 0.8f, 0.8f, 1}},
    };
    FramePlan plan;
    plan.width = 203;
    plan.height = 117;
    plan.antiAliasing = GetParam();
    plan.bloom = true;
    plan.bloomThreshold = 0.5f;
    plan.bloomIntensity = 1.0f;
    plan.passes.resize(1);
    plan.passes[0].list.opaque.resize(1);  // something drawn, which anti-aliasing smooths
    // The paints over a cleared picture, or `over` the picture as it is. A clear keeps to its
    // scissor box, so that only the part changes.
    const auto fill = [](GlPostProcess& post, const std::vector<Paint>& done, bool over) {
        glBindFramebuffer(GL_FRAMEBUFFER, post.SceneFramebuffer());
        glDisable(GL_SCISSOR_TEST);
        if (!over) {
            glClearColor(0.05f, 0.05f, 0.1f, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        glEnable(GL_SCISSOR_TEST);
        for (const Paint& p : done)
            for (const glm::ivec4& b : p.boxes) {
                glScissor(b.x, b.y, b.z - b.x, b.w - b.y);
                glClearColor(p.color.r, p.color.g, p.color.b, p.color.a);
                glClear(GL_COLOR_BUFFER_BIT);
            }
        glDisable(GL_SCISSOR_TEST);
    };
    const auto window = [&plan] {
        std::vector<std::uint8_t> out(static_cast<std::size_t>(plan.width * plan.height) * 4);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, plan.width, plan.height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
        return out;
    };
    for (const bool cpuGlow : {true, false})
        for (const float blur : {0.0f, 1.5f}) {
            plan.blurSize = blur;
            const std::string way = std::string(cpuGlow ? "glow on the CPU" : "glow in a pass") +
                                    (blur > 0.0f ? ", blurred" : "");
            GlPostProcess parts, whole;
            for (GlPostProcess* post : {&parts, &whole}) {
                ASSERT_TRUE(post->Valid());
                post->SetGlowOnCpu(cpuGlow);
                post->Prepare(plan);
            }
            fill(parts, {}, false);
            parts.Finish(plan);
            std::vector<Paint> done;
            std::size_t lit = 0;
            for (const Paint& paint : paints) {
                done.push_back(paint);
                fill(parts, {paint}, true);
                // Each box apart, as drawn: with no cost per box, boxes join only where one
                // box round them is no bigger than the two.
                ScreenPart part(0);
                for (const glm::ivec4& b : paint.boxes) part.Add(b);
                EXPECT_EQ(part.Boxes().size(),
                          std::count_if(paint.boxes.begin(), paint.boxes.end(),
                                        [](const glm::ivec4& b) { return b.x < b.z; }))
                    << paint.name;
                parts.Finish(plan, false, &part);
                const std::vector<std::uint8_t> drawn = window();
                fill(whole, done, false);
                whole.Finish(plan);
                const std::vector<std::uint8_t> expected = window();
                std::size_t differ = 0;
                for (std::size_t i = 0; i < drawn.size(); ++i) differ += drawn[i] != expected[i];
                EXPECT_EQ(differ, 0u) << way << ", " << paint.name << ": bytes unlike the whole's";
                lit = std::max(lit, static_cast<std::size_t>(
                                        std::count_if(expected.begin(), expected.end(),
                                                      [](std::uint8_t b) { return b > 200; })));
            }
            EXPECT_GT(lit, 100u) << way << ": the bright boxes show";
        }
}

INSTANTIATE_TEST_SUITE_P(AntiAliasing, PartPostedTest, ::testing::Values(0, 4));

/*
 * Renders small scenes through the OpenGL device and judges them by the colour of single screen
 * pixels. A test sets its objects around z = 0, before a camera at z = -10 on a black background,
 * steps the world so that a frame is drawn, then turns world points into pixels and reads them
 * back. The second test also reads the sample count the device reports for its last frame.
 * Thresholds such as 0.9 and 0.1 leave room for filtering and blending.
 */
#include "platform/render/RenderTest.h"

#include "assets/models/EffectModels.h"
#include "assets/models/MeshBuilder.h"
#include "assets/models/ModelMaterials.h"
#include "platform/Object.h"
#include "platform/render/BlurEffect.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/render/TrailRenderer.h"
#include "platform/sdl/GlDevice.h"

using namespace engine;

namespace {
Camera& FrontCamera() {
    Object& o = Object::Create("Camera");
    o.GetTransform().SetPosition({0, 0, -10});
    Camera& c = o.AddComponent<Camera>();
    c.backgroundColor = {0, 0, 0, 1};
    return c;
}

// Unlit, so a pixel shows the colour itself whatever the lights, and drawn from both sides, so the
// way a strip or box face winds cannot hide it.
std::shared_ptr<Material> Flat(const glm::vec4& color) {
    auto m = std::make_shared<Material>(ShaderKind::Unlit);
    m->SetColor(color);
    m->cullBackFaces = false;
    return m;
}
}  // namespace

TEST_F(RenderTest, LinesSpritesTrailsAndShieldsDrawWhereTheyAre) {
    Camera& cam = FrontCamera();
    Object& lineObj = Object::Create("Line");
    auto& line = lineObj.AddComponent<LineRenderer>();
    line.SetPosition(0, {-3, 2, 0});
    line.SetPosition(1, {3, 2, 0});
    line.startWidth = line.endWidth = 0.4f;
    line.SetSharedMaterial(Flat({0, 1, 0, 1}));

    auto red = std::make_shared<Texture>(4, 4, false);
    red->Fill({1, 0, 0, 1});
    red->Apply();
    Object& spriteObj = Object::Create("Sprite");
    spriteObj.GetTransform().SetPosition({-3, -2, 0});
    auto& sprite = spriteObj.AddComponent<SpriteRenderer>();
    sprite.sprite = Sprite::Create(red, {0.5f, 0.5f}, 4.0f);  // one unit square

    Object& shot = Object::Create("Shot");
    auto& trail = shot.AddComponent<TrailRenderer>();
    trail.startWidth = trail.endWidth = 0.4f;
    trail.startColor = trail.endColor = {0, 0, 1, 1};
    trail.time = 10.0f;
    trail.SetSharedMaterial(Flat({1, 1, 1, 1}));
    // A trail grows from the places its object has been at in successive frames, so every move
    // needs its own Step. Seven steps lead from x = -3 to x = 3 along y = 0.
    for (int i = 0; i <= 6; ++i) {
        shot.GetTransform().SetPosition({-3.0f + static_cast<float>(i), 0, 0});
        Step();
    }

    Object& shield = Object::Instantiate(Korvane::EffectModels::ShieldBubble(),
                                         glm::vec3(3.2f, -2.2f, 0), glm::quat(1, 0, 0, 0));
    shield.GetComponent<MeshRenderer>()->SharedMaterial()->SetFloat("_AllPower", 2.5f);
    Step();
    SaveScreenshot("gl_effects");

    auto at = [&](const glm::vec3& world) {
        const glm::vec3 s = cam.WorldToScreenPoint(world);
        return ScreenPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    };
    // The line is 0.4 wide around y = 2, covering 1.8 to 2.2: its middle is green and y = 2.5 is
    // background.
    EXPECT_GT(at({0, 2, 0}).g, 0.9f);
    EXPECT_LT(at({0, 2.5f, 0}).g, 0.1f);
    EXPECT_GT(at({-3, -2, 0}).r, 0.9f);
    // The trail's material is white, so the blue here comes from the trail's own colours.
    EXPECT_GT(at({-1.5f, 0, 0}).b, 0.9f) << "the trail follows the shot's path";
    EXPECT_LT(at({0, -1, 0}).b, 0.1f);
    const glm::vec4 rim = at({3.2f + 0.8f, -2.2f, 0});
    EXPECT_GT(rim.b, 0.3f) << "the shield's rim glows";
}

TEST_F(RenderTest, ScreenBlurSoftensAndAntiAliasingDraws) {
    Camera& cam = FrontCamera();
    Object& box = Object::Create("Box");
    box.AddComponent<MeshRenderer>(Korvane::MeshBuilder().Box({4, 4, 1}).Build("box"),
                                   Flat({1, 1, 1, 1}));
    const glm::vec3 edge = cam.WorldToScreenPoint({2.0f, 0, -0.5f});
    // Six pixels right of the box's front face: dark while the edge is sharp, yet near enough for
    // the blur to reach.
    const int outside = static_cast<int>(edge.x) + 6;
    Step();
    EXPECT_LT(ScreenPixel(outside, 360).r, 0.05f);
    auto& blur = Object::Create("Blur").AddComponent<BlurEffect>();
    blur.size = 2.0f;
    Step();
    SaveScreenshot("gl_blur");
    EXPECT_GT(ScreenPixel(outside, 360).r, 0.1f) << "light spreads past the edge";
    EXPECT_GT(ScreenPixel(640, 360).r, 0.9f);
    blur.SetEnabled(false);
    QualitySettings::SetAntiAliasing(4);
    QualitySettings::SetTextureLimit(2);
    Step();
    EXPECT_GT(ScreenPixel(640, 360).r, 0.9f);
    EXPECT_LT(ScreenPixel(outside, 360).r, 0.05f);
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    const GlDevice::FrameStats& stats = GlDevice::Current()->LastFrame();
    // Four samples are used where the driver offers them: a limit of 8 gives 4, a limit of 2 gives
    // 0, which means no multisampling.
    EXPECT_EQ(stats.screenSamples, most >= 4 ? 4 : 0);
    // A screen that only clears (a menu's) is the same picture at one sample, drawn so.
    box.SetActive(false);
    Step();
    EXPECT_EQ(GlDevice::Current()->LastFrame().screenSamples, 0);
    EXPECT_LT(ScreenPixel(640, 360).r, 0.05f);
    // The sample count is chosen frame by frame, so it comes back with the box.
    box.SetActive(true);
    Step();
    EXPECT_EQ(GlDevice::Current()->LastFrame().screenSamples, most >= 4 ? 4 : 0);
    EXPECT_GT(ScreenPixel(640, 360).r, 0.9f);
}

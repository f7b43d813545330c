/*
 * Sets up and takes down the OpenGL device behind the pixel tests, and gives them ways to draw,
 * settle and read a frame. The chosen Steps value decides what a stepped frame does, by replacing
 * the world's backend before the window opens.
 */
#include "platform/render/RenderTest.h"

#include "platform/World.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/input/Input.h"
#include "platform/input/PointerEvents3D.h"
#include "platform/render/FramePlan.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Screen.h"
#include "platform/sdl/App.h"
#include "platform/sdl/GlDevice.h"
#include "platform/ui/UiSystem.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <vector>

void RenderTest::SetUp() {
    KorvaneTest::SetUp();
    if (steps_ == Steps::DrawNothing) engine::HeadlessPlatform::Install(false);
    // The first function takes in input at the start of a frame; the second ends it with
    // SettleFrame in place of a full draw.
    if (steps_ == Steps::Settle)
        engine::World::SetBackend({[] {
                                       // As the headless platform takes in a frame's input.
                                       engine::Input::BeginFrame();
                                       engine::PointerEvents3D::Dispatch();
                                   },
                                   [] { SettleFrame(); }});
    // Never open a visible window from a test run.
    if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // Tests rely on this size: (640, 360) is the middle pixel.
    if (!engine::App::Open({"Korvane tests", 1280, 720})) GTEST_SKIP() << "no OpenGL context";
    int w = 0, h = 0;
    engine::App::DrawableSize(w, h);
    engine::Screen::SetDrawableSize(w, h);
    auto device = engine::GlDevice::Create();
    ASSERT_TRUE(device) << "the OpenGL backend does not start";
    engine::Graphics::SetDevice(std::move(device));
    haveGl = true;
}

void RenderTest::TearDown() {
    // This runs after a skipped SetUp too. The world is cleared while the device is still
    // installed, so objects go before what draws them.
    engine::World::Clear();
    engine::Graphics::SetDevice(nullptr);
    KorvaneTest::TearDown();
}

void RenderTest::DrawFrame() {
    engine::Graphics::RenderFrame();
}

void RenderTest::SettleFrame() {
    engine::RenderDevice& device = engine::Graphics::Device();
    engine::FramePlan plan;
    engine::FramePlanner::Build(plan, device.NeedsDrawLists());
    // A pass without a target draws to the screen, so dropping those leaves the off-screen
    // cameras.
    std::erase_if(plan.passes, [](const engine::CameraPass& p) { return p.target == nullptr; });
    if (!plan.passes.empty()) device.Draw(plan);
    engine::UiSystem::LayoutNow();
}

glm::vec4 RenderTest::ScreenPixel(int x, int y) {
    const auto px = engine::Graphics::Device().ReadPixels(nullptr, x, y, 1, 1);
    // A null target reads the screen; bytes become 0 to 1, so 51 gives 0.2.
    return glm::vec4(px[0], px[1], px[2], px[3]) / 255.0f;
}

std::filesystem::path RenderTest::SaveScreenshot(const std::string& name) {
    const std::filesystem::path path =
        std::filesystem::path(KORVANE_BUILD_DIR) / "screenshots" / (name + ".png");
    EXPECT_TRUE(engine::Graphics::SaveScreenshot(path));
    return path;
}

#include "DemoScreen.h"
#include "platform/World.h"
#include "platform/sdl/App.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/UiRenderer.h"
#include "support/KorvaneTest.h"

#include <epoxy/gl.h>
#include <png.h>

#include <cstdio>
#include <filesystem>

using namespace engine;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 800;

// The back buffer as RGBA rows, bottom row first.
std::vector<std::uint8_t> ReadScreen() {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(kWidth) * kHeight * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
}

bool SavePng(const std::filesystem::path& path, const std::vector<std::uint8_t>& px) {
    std::filesystem::create_directories(path.parent_path());
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, kWidth, kHeight, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = kHeight - 1; y >= 0; --y)
        png_write_row(png, px.data() + static_cast<std::ptrdiff_t>(y) * kWidth * 4);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return true;
}

// Pixels in a screen rectangle that stand out from the panel's dark background: text.
int BrightPixels(const std::vector<std::uint8_t>& px, const UiRect& r) {
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
            if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
            const std::uint8_t* p = &px[(static_cast<std::size_t>(y) * kWidth + x) * 4];
            if (p[0] + p[1] + p[2] > 450) ++n;
        }
    return n;
}

class UiRenderTest : public KorvaneTest {
protected:
    void SetUp() override {
        KorvaneTest::SetUp();
        if (!App::Open({"Korvane interface test", kWidth, kHeight}))
            GTEST_SKIP() << "no OpenGL window";
        World::SetBackend(World::Backend{nullptr, [] {
                                             // The 3D view: a plain backdrop.
                                             glViewport(0, 0, kWidth, kHeight);
                                             glClearColor(0.30f, 0.36f, 0.42f, 1.0f);
                                             glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                                         }});
    }
    void TearDown() override {
        World::SetBackend({});
        KorvaneTest::TearDown();
        App::Close();
    }
};

}  // namespace

TEST_F(UiRenderTest, DemoScreenIsLegibleAtScaleFactorsOneAndOneAndAHalf) {
    Object& root = Object::Create("Canvas");
    root.AddComponent<RectTransform>();
    Canvas& canvas = root.AddComponent<Canvas>();
    demo::Panel(root.GetTransform());
    const auto screenshots = std::filesystem::path(KORVANE_BUILD_DIR) / "screenshots";
    for (float scale : {1.0f, 1.5f}) {
        canvas.SetScaleFactor(scale);
        Step();
        Step();
        const auto px = ReadScreen();
        const std::string name = scale == 1.0f ? "ui_panel_scale1.png" : "ui_panel_scale1_5.png";
        EXPECT_TRUE(SavePng(screenshots / name, px));
        // The body text is drawn in light letters over the dark panel.
        Transform* panel = root.GetTransform().Find("Panel");
        ASSERT_NE(panel, nullptr);
        const UiRect body =
            panel->Find("Body")->GetObject().GetComponent<RectTransform>()->ScreenBounds();
        EXPECT_GT(BrightPixels(px, body), static_cast<int>(200 * scale * scale)) << scale;
        EXPECT_GT(UiRenderer::LastQuadCount(), 300u);
    }
    EXPECT_GT(GlyphAtlas::GlyphCount(), 100u) << "glyphs drawn at both pixel sizes";
}

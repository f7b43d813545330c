#include "DemoScreen.h"
#include "UiTestScene.h"
#include "assets/models/MeshBuilder.h"
#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/render/BlurEffect.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderTest.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/IconSprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiMaterial.h"
#include "platform/ui/UiRenderer.h"

#include <filesystem>
#include <functional>

using namespace engine;

namespace {

// The interface drawn by the OpenGL backend in its overlay pass, over a camera's backdrop.
class UiRenderTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        if (!haveGl) return;
        Object& cam = Object::Create("Camera");
        cam.GetTransform().SetPosition({0, 0, -10});
        camera = &cam.AddComponent<Camera>();
        camera->backgroundColor = {0.30f, 0.36f, 0.42f, 1.0f};
        root = &Object::Create("Canvas");
        root->AddComponent<RectTransform>();
        canvas = &root->AddComponent<Canvas>();
    }

    // An image placed by its lower left corner, in pixels.
    Image& Place(const std::string& name, glm::vec2 pos, glm::vec2 size) {
        return PlaceElement(name, root->GetTransform(), pos, size)
            .GetObject()
            .AddComponent<Image>();
    }

    std::vector<std::uint8_t> Screenful() {
        return Graphics::Device().ReadPixels(nullptr, 0, 0, Screen::Width(), Screen::Height());
    }

    Camera* camera = nullptr;
    Object* root = nullptr;
    Canvas* canvas = nullptr;
};

// Pixels in a screen rectangle that stand out from the panel's dark background: text.
int BrightPixels(const std::vector<std::uint8_t>& px, const UiRect& r) {
    const int w = Screen::Width(), h = Screen::Height();
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
            if (x < 0 || y < 0 || x >= w || y >= h) continue;
            const std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
            if (p[0] + p[1] + p[2] > 450) ++n;
        }
    return n;
}

// A 2 x 2 texture: red, green (bottom row), blue, white (top row).
std::shared_ptr<Sprite> Quadrants() {
    const std::vector<std::uint8_t> px = {255, 0, 0,   255, 0,   255, 0,   255,
                                          0,   0, 255, 255, 255, 255, 255, 255};
    auto texture = Texture::FromPixels(2, 2, px);
    texture->filter = FilterMode::Point;
    texture->wrap = WrapMode::Clamp;
    return Sprite::Create(texture);
}

void ExpectColor(const glm::vec4& c, const glm::vec3& want, const char* what) {
    EXPECT_NEAR(c.r, want.r, 0.02f) << what;
    EXPECT_NEAR(c.g, want.g, 0.02f) << what;
    EXPECT_NEAR(c.b, want.b, 0.02f) << what;
}

}  // namespace

TEST_F(UiRenderTest, DemoScreenIsLegibleAtScaleFactorsOneAndOneAndAHalf) {
    demo::Panel(root->GetTransform());
    for (float scale : {1.0f, 1.5f}) {
        canvas->SetScaleFactor(scale);
        Step();
        Step();
        SaveScreenshot(scale == 1.0f ? "ui_panel_scale1" : "ui_panel_scale1_5");
        const auto px = Screenful();
        // The body text is drawn in light letters over the dark panel.
        Transform* panel = root->GetTransform().Find("Panel");
        ASSERT_NE(panel, nullptr);
        const UiRect body =
            panel->Find("Body")->GetObject().GetComponent<RectTransform>()->ScreenBounds();
        EXPECT_GT(BrightPixels(px, body), static_cast<int>(200 * scale * scale)) << scale;
        EXPECT_GT(UiRenderer::LastQuadCount(), 300u);
    }
    EXPECT_GT(GlyphAtlas::GlyphCount(), 100u) << "glyphs drawn at both pixel sizes";
}

// The atlas's texture holds only the rows in use and is made taller as glyphs fill more of it:
// text drawn before it grows comes out the same after, read from the taller texture.
TEST_F(UiRenderTest, TextReadsTheSameFromTheAtlasTextureAfterItGrows) {
    demo::Panel(root->GetTransform());
    Step();
    Step();
    const auto before = Screenful();
    ASSERT_LT(GlyphAtlas::UsedRows(), 256) << "the panel's glyphs fit the first texture";
    // Other glyphs, as other screens would draw, until the rows in use pass 600: the texture
    // grows twice.
    for (unsigned g = 1; g < 60000 && GlyphAtlas::UsedRows() <= 600; ++g)
        GlyphAtlas::Glyph(FontFace::Regular, g, 48);
    ASSERT_GT(GlyphAtlas::UsedRows(), 600);
    Step();
    EXPECT_TRUE(Screenful() == before) << "the panel's text moved or changed";
}

TEST_F(UiRenderTest, ImagesShowTheirSpritesTintedAndInGreyScale) {
    Image& plain = Place("Plain", {100, 100}, {200, 200});
    plain.SetSprite(Quadrants());
    Image& grey = Place("Grey", {400, 100}, {200, 200});
    grey.SetSprite(plain.GetSprite());
    grey.SetMaterial(UiMaterial::GreyScale());
    Image& tinted = Place("Tinted", {700, 100}, {200, 200});
    tinted.SetSprite(plain.GetSprite());
    tinted.SetColor({1, 1, 1, 0.5f});
    Step();
    const auto path = SaveScreenshot("ui_sprites");

    ExpectColor(ScreenPixel(150, 150), {1, 0, 0}, "lower left: red");
    ExpectColor(ScreenPixel(250, 150), {0, 1, 0}, "lower right: green");
    ExpectColor(ScreenPixel(150, 250), {0, 0, 1}, "upper left: blue");
    ExpectColor(ScreenPixel(250, 250), {1, 1, 1}, "upper right: white");
    ExpectColor(ScreenPixel(90, 150), {0.30f, 0.36f, 0.42f}, "outside: the camera's backdrop");
    // Grey scale keeps each colour's brightness.
    ExpectColor(ScreenPixel(450, 150), glm::vec3(0.299f), "red in grey");
    ExpectColor(ScreenPixel(550, 150), glm::vec3(0.587f), "green in grey");
    ExpectColor(ScreenPixel(450, 250), glm::vec3(0.114f), "blue in grey");
    // Half alpha blends the sprite with what lies below.
    ExpectColor(ScreenPixel(750, 150), {0.65f, 0.18f, 0.21f}, "half red over the backdrop");

    // The screenshot, taken after the overlay, holds the interface.
    const auto png = PngFile::Read(path);
    ASSERT_TRUE(png.has_value());
    const std::size_t at = (static_cast<std::size_t>(150) * png->width + 150) * 4;
    EXPECT_GT(png->rgba[at], 250);
    EXPECT_LT(png->rgba[at + 1], 5);
}

TEST_F(UiRenderTest, IconSpritesFromTheIconFontDrawInTheImagesColour) {
    const auto cog = IconSprite::Get(U'\uf013', 64);
    ASSERT_NE(cog, nullptr) << "the icon font has the cog";
    EXPECT_EQ(IconSprite::Get(U'\uf013', 64), cog) << "the same request shares its sprite";
    EXPECT_EQ(IconSprite::Get(U'\U0010FFFD', 64), nullptr) << "no such icon";
    EXPECT_EQ(cog->Rect(), glm::vec4(0, 0, 64, 64));
    const Texture& t = *cog->GetTexture();
    EXPECT_EQ(t.GetPixel(0, 0).a, 0.0f) << "the corner is clear";
    EXPECT_GT(t.GetPixel(32, 52).a, 0.9f) << "the cog's upper tooth";

    Image& icon = Place("Icon", {100, 100}, {128, 128});
    icon.SetSprite(cog);
    icon.SetColor({1.0f, 0.6f, 0.0f, 1.0f});
    Step();
    SaveScreenshot("ui_icon_sprite");
    ExpectColor(ScreenPixel(164, 100 + 104), {1.0f, 0.6f, 0.0f}, "the tooth in orange");
    ExpectColor(ScreenPixel(102, 102), {0.30f, 0.36f, 0.42f}, "the backdrop shows at the corner");
}

TEST_F(UiRenderTest, TheInterfaceStaysSharpOverTheBlurredView) {
    // A white box in the middle of a black view, blurred; a red panel over the box's left edge.
    camera->backgroundColor = {0, 0, 0, 1};
    auto flat = std::make_shared<Material>(ShaderKind::Unlit);
    flat->SetColor({1, 1, 1, 1});
    flat->cullBackFaces = false;
    Object::Create("Box").AddComponent<MeshRenderer>(
        Korvane::MeshBuilder().Box({4, 4, 1}).Build("box"), flat);
    const int left = static_cast<int>(camera->WorldToScreenPoint({-2.0f, 0, -0.5f}).x);
    const int right = static_cast<int>(camera->WorldToScreenPoint({2.0f, 0, -0.5f}).x);
    const int panelRight = left + 60;
    Place("Panel", {static_cast<float>(left - 100), 300}, {160, 120}).SetColor({1, 0, 0, 1});
    auto& blur = Object::Create("Blur").AddComponent<BlurEffect>();
    blur.size = 2.0f;
    Step();
    SaveScreenshot("ui_over_blur");
    EXPECT_GT(ScreenPixel(right + 6, 360).r, 0.1f) << "the view is blurred past the box's edge";
    ExpectColor(ScreenPixel(panelRight - 2, 360), {1, 0, 0}, "inside the panel's edge");
    const glm::vec4 beside = ScreenPixel(panelRight + 2, 360);
    EXPECT_GT(beside.g, 0.5f) << "the blurred box right beside the panel, no red bleeding in";
    ExpectColor(ScreenPixel(left - 98, 360), {1, 0, 0}, "inside the panel's far edge");
    EXPECT_LT(ScreenPixel(left - 102, 360).r, 0.05f) << "no red bleeds out over the black";
}

TEST_F(UiRenderTest, AnUnchangedCanvasIsNotSentAgainAndAChangeShowsAtOnce) {
    Image& panel = Place("Panel", {100, 100}, {300, 120});
    panel.SetColor({0, 0, 1, 1});
    RectTransform& labelRect = PlaceElement("Label", panel.GetTransform(), {10, 10}, {280, 100});
    Text& label = labelRect.GetObject().AddComponent<Text>();
    label.SetFontSize(40);
    label.SetText("Vance");
    Object& overlay = Object::Create("Overlay");
    overlay.AddComponent<RectTransform>();
    overlay.AddComponent<Canvas>().SetSortingOrder(1);
    Image& badge = PlaceElement("Badge", overlay.GetTransform(), {600, 100}, {100, 100})
                       .GetObject()
                       .AddComponent<Image>();
    badge.SetColor({1, 0, 0, 1});

    Step();
    EXPECT_EQ(UiRenderer::LastSentCanvasCount(), 2u) << "the first frame sends both canvases";
    const std::size_t quads = UiRenderer::LastQuadCount();
    Step();
    Step();
    EXPECT_EQ(UiRenderer::LastSentCanvasCount(), 0u) << "nothing changed, nothing is sent";
    EXPECT_EQ(UiRenderer::LastSentVertexCount(), 0u);
    EXPECT_EQ(UiRenderer::LastQuadCount(), quads) << "yet everything is drawn";
    EXPECT_LE(UiRenderer::LastBatchCount(), 2u) << "one call per canvas";
    ExpectColor(ScreenPixel(650, 150), {1, 0, 0}, "the badge, drawn from its kept buffer");
    ExpectColor(ScreenPixel(105, 105), {0, 0, 1}, "the panel, drawn from its kept buffer");

    badge.SetColor({0, 1, 0, 1});
    Step();
    EXPECT_EQ(UiRenderer::LastSentCanvasCount(), 1u) << "only the changed canvas";
    ExpectColor(ScreenPixel(650, 150), {0, 1, 0}, "the new colour shows in the same frame");
    ExpectColor(ScreenPixel(105, 105), {0, 0, 1}, "the other canvas as it was");

    const int before = BrightPixels(Screenful(), {110, 110, 280, 100});
    label.SetText("Vance Kade");
    labelRect.SetSizeDelta({380, 100});
    panel.Rect()->SetSizeDelta({400, 120});
    Step();
    Step();  // the layout's sizes show from the frame after a change
    SaveScreenshot("ui_kept_quads");
    EXPECT_GT(BrightPixels(Screenful(), {110, 110, 380, 100}), before) << "the longer name";
    ExpectColor(ScreenPixel(495, 105), {0, 0, 1}, "the wider panel");
}

TEST_F(UiRenderTest, TurnedTextIsDrawnFilteredBesideUprightText) {
    Image& panel = Place("Panel", {200, 200}, {400, 200});
    panel.SetColor({0.1f, 0.1f, 0.15f, 1});
    for (const float degrees : {0.0f, 30.0f}) {
        RectTransform& r =
            PlaceElement(degrees == 0 ? "Upright" : "Turned", panel.GetTransform(),
                         {degrees == 0 ? 20.0f : 60.0f, degrees == 0 ? 120.0f : 10.0f}, {320, 60});
        r.GetTransform().SetLocalEulerAngles({0, 0, degrees});
        Text& t = r.GetObject().AddComponent<Text>();
        t.SetFontSize(32);
        t.SetText("Ion Lance");
    }
    Step();
    SaveScreenshot("ui_turned_text");
    EXPECT_GT(BrightPixels(Screenful(), {220, 320, 360, 60}), 300) << "upright";
    EXPECT_GT(BrightPixels(Screenful(), {220, 220, 360, 120}), 200) << "turned";
    EXPECT_GE(UiRenderer::LastBatchCount(), 2u) << "exact and filtered quads apart";
}

// A frame that would come out as the picture last drawn is left out, and every kind of change
// to what is on screen brings the next one back, drawn as it now is.
TEST_F(UiRenderTest, AStillScreenIsNotDrawnAgainUntilSomethingOnItChanges) {
    camera->backgroundColor = {0, 0, 0, 1};
    auto flat = std::make_shared<Material>(ShaderKind::Unlit);
    flat->cullBackFaces = false;
    Object& box = Object::Create("Box");
    box.AddComponent<MeshRenderer>(Korvane::MeshBuilder().Box({2, 2, 1}).Build("box"), flat);
    auto pixels = Texture::FromPixels(1, 1, {255, 255, 255, 255});
    flat->SetMainTexture(pixels);
    Image& panel = Place("Panel", {100, 100}, {120, 80});
    panel.SetColor({0, 0, 1, 1});
    const glm::vec3 c = camera->WorldToScreenPoint({0, 0, -0.5f});
    const int cx = static_cast<int>(c.x), cy = static_cast<int>(c.y);

    ASSERT_TRUE(Graphics::RenderChangedFrame()) << "the first frame is drawn";
    ExpectColor(ScreenPixel(cx, cy), {1, 1, 1}, "the box");
    EXPECT_FALSE(Graphics::RenderChangedFrame()) << "nothing changed";
    EXPECT_FALSE(Graphics::RenderChangedFrame());

    struct Change {
        const char* what;
        std::function<void()> make;
        glm::ivec2 at;
        glm::vec3 expect;
    };
    const std::vector<Change> changes = {
        {"the box moved",
         [&] {
             box.GetTransform().SetPosition({3, 0, 0});
         },
         {cx, cy},
         {0, 0, 0}},
        {"the box came back",
         [&] {
             box.GetTransform().SetPosition({0, 0, 0});
         },
         {cx, cy},
         {1, 1, 1}},
        {"its material's colour",
         [&] {
             flat->SetColor({1, 0, 0, 1});
         },
         {cx, cy},
         {1, 0, 0}},
        {"its texture's pixels",
         [&] {
             pixels->SetPixel(0, 0, {0.5f, 0.5f, 0.5f, 1});
             pixels->Apply();
         },
         {cx, cy},
         {0.5f, 0, 0}},
        {"another material copied over its own",
         [&] {
             Material green(ShaderKind::Unlit);
             green.cullBackFaces = false;
             green.SetColor({0, 1, 0, 1});
             green.SetMainTexture(pixels);
             *flat = green;
         },
         {cx, cy},
         {0, 0.5f, 0}},
        {"the panel's colour",
         [&] {
             panel.SetColor({1, 1, 0, 1});
         },
         {150, 140},
         {1, 1, 0}},
        {"the camera's backdrop",
         [&] {
             camera->backgroundColor = {0, 0, 0.5f, 1};
         },
         {20, 20},
         {0, 0, 0.5f}},
        {"the window asked for it", [] { Graphics::Invalidate(); }, {20, 20}, {0, 0, 0.5f}},
    };
    for (const Change& ch : changes) {
        ch.make();
        EXPECT_TRUE(Graphics::RenderChangedFrame()) << ch.what;
        ExpectColor(ScreenPixel(ch.at.x, ch.at.y), ch.expect, ch.what);
        EXPECT_FALSE(Graphics::RenderChangedFrame()) << "after " << ch.what;
    }

    // A screenshot asked for is taken from a frame drawn for it.
    const auto shot = std::filesystem::path(KORVANE_BUILD_DIR) / "screenshots" / "still_frame.png";
    std::filesystem::remove(shot);
    Graphics::RequestScreenshot(shot);
    EXPECT_TRUE(Graphics::RenderChangedFrame());
    EXPECT_TRUE(std::filesystem::exists(shot));
    // A frame drawn whole in between leaves the next one to be drawn too.
    Graphics::RenderFrame();
    EXPECT_TRUE(Graphics::RenderChangedFrame());
    // A camera that keeps what it drew before never lets a frame be left out.
    camera->clearFlags = Camera::Clear::Nothing;
    EXPECT_TRUE(Graphics::RenderChangedFrame());
    EXPECT_TRUE(Graphics::RenderChangedFrame());
}

// Two see-through things over each other at nearly one depth draw in depth order, and a move
// that shows nothing on the screen can swap them: while such moves go on, no frame is drawn
// for them; once they rest, the picture shows them in the order they rest in.
TEST_F(UiRenderTest, SeeThroughThingsSwappedByAMoveTooSmallToSeeAreDrawnOnceTheyRest) {
    camera->projection = Camera::Projection::Orthographic;
    camera->backgroundColor = {0, 0, 0, 1};
    const auto halfSeen = [](glm::vec4 colour) {
        auto m = std::make_shared<Material>(ShaderKind::Unlit);
        m->blend = BlendMode::Alpha;
        m->depthWrite = false;
        m->cullBackFaces = false;
        m->SetMainTexture(Texture::FromPixels(1, 1, {255, 255, 255, 255}));
        m->SetColor(colour);
        return m;
    };
    Object& red = Object::Create("Red");
    red.AddComponent<MeshRenderer>(Korvane::MeshBuilder().Box({2, 2, 0.01f}).Build("red"),
                                   halfSeen({1, 0, 0, 0.5f}));
    Object& blue = Object::Create("Blue");
    blue.AddComponent<MeshRenderer>(Korvane::MeshBuilder().Box({2, 2, 0.01f}).Build("blue"),
                                    halfSeen({0, 0, 1, 0.5f}));
    // The camera looks along +z: the larger z, the further.
    const auto blueAt = [&](float z) { blue.GetTransform().SetPosition({0, 0, z}); };
    blueAt(0.001f);
    const glm::vec3 c = camera->WorldToScreenPoint({0, 0, 0});
    const int cx = static_cast<int>(c.x), cy = static_cast<int>(c.y);
    // Each box shows both its faces, each one half see-through: the one in front covers three
    // quarters of the one behind.
    const glm::vec3 redInFront{0.75f, 0, 0.1875f}, blueInFront{0.1875f, 0, 0.75f};
    ASSERT_TRUE(Graphics::RenderChangedFrame());
    ExpectColor(ScreenPixel(cx, cy), redInFront, "the first frame");
    EXPECT_FALSE(Graphics::RenderChangedFrame());

    struct Frame {
        float blueZ;
        bool drawn;
        const char* what;
    };
    const std::vector<Frame> frames = {
        {-0.001f, false, "blue moved in front"},
        {-0.001f, true, "blue rests in front"},
        {-0.001f, false, "still"},
        {0.001f, false, "behind"},
        {-0.001f, false, "in front"},
        {0.001f, false, "behind"},
        {0.001f, true, "blue rests behind"},
        {0.001f, false, "still"},
    };
    for (const Frame& f : frames) {
        Time::BeginFrame(0.25f);
        blueAt(f.blueZ);
        ASSERT_EQ(Graphics::RenderChangedFrame(), f.drawn) << f.what;
        if (f.drawn)
            ExpectColor(ScreenPixel(cx, cy), f.blueZ < 0.0f ? blueInFront : redInFront, f.what);
    }
}

// While a thing moves, a frame is drawn each time it is more than a pixel on the screen from
// where the picture shows it; once it rests, the picture shows it exactly where it rests. The
// same for a box in view and for a backdrop far wider than the view, none of whose corners,
// edges or middle is in view.
TEST_F(UiRenderTest, AMovingThingIsDrawnAPixelAtATimeAndWhereItComesToRest) {
    camera->projection = Camera::Projection::Orthographic;
    auto flat = std::make_shared<Material>(ShaderKind::Unlit);
    flat->cullBackFaces = false;
    flat->SetMainTexture(Texture::FromPixels(1, 1, {255, 255, 255, 255}));
    const float unitsPerPixel =
        2.0f * camera->orthographicSize / static_cast<float>(Screen::Height());

    struct Frame {
        float move;  // pixels to the right, this frame
        bool drawn;
        float seconds = 0.25f;  // the frame's length
    };
    // Moves in eighths of a pixel, which add up exactly.
    // clang-format off
    const std::vector<Frame> frames = {
        {0.375f, false}, {0.375f, false},
        {0.375f, true},                      // 1.125 pixels from the picture
        {0.375f, false}, {0.375f, false},
        {0.375f, true},                      // 1.125 again
        {0.375f, false},
        {0.0f, true},                        // at rest 0.375 pixels on: drawn there
        {0.0f, false}, {0.0f, false},
        {0.5f, false},                       // moved a little and stopped
        {0.0f, true}, {0.0f, false},
        {-0.25f, false}, {0.25f, false},     // back where the picture shows it
        {0.0f, false},
        {5.0f, true}, {0.0f, false},         // a jump is drawn at once
        // Short frames (some of which run no fixed step, leaving what moves on those steps
        // where it was): a tenth of a second unchanged is rest, less is not.
        {0.5f, false, 0.03f},
        {0.0f, false, 0.03f}, {0.0f, false, 0.03f}, {0.0f, false, 0.03f},
        {0.0f, true, 0.03f}, {0.0f, false, 0.03f},
    };
    // clang-format on
    struct Thing {
        const char* what;
        glm::vec3 size;
        float at;  // its centre's x
    };
    for (const Thing& thing : {Thing{"a box in view", {2, 2, 1}, 0.0f},
                               Thing{"a backdrop wider than the view", {1000, 1000, 1}, 400.0f}}) {
        SCOPED_TRACE(thing.what);
        Object& box = Object::Create("Box");
        box.AddComponent<MeshRenderer>(Korvane::MeshBuilder().Box(thing.size).Build("box"), flat);
        box.GetTransform().SetPosition({thing.at, 0, 0});
        ASSERT_TRUE(Graphics::RenderChangedFrame());
        EXPECT_FALSE(Graphics::RenderChangedFrame());
        float x = 0.0f;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            Time::BeginFrame(frames[i].seconds);
            x += frames[i].move;
            box.GetTransform().SetPosition({thing.at + x * unitsPerPixel, 0, 0});
            EXPECT_EQ(Graphics::RenderChangedFrame(), frames[i].drawn)
                << "frame " << i << ", " << x << " pixels on";
        }
        Object::DestroyNow(&box);
    }
}

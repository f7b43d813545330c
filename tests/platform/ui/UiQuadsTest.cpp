#include "UiTestScene.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiMesh.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace engine;

namespace {

bool SameVertex(const UiVertex& a, const UiVertex& b) {
    return a.position == b.position && a.uv == b.uv && a.color == b.color;
}

// The interface's kept quads: each graphic's and each canvas's, made again only on a change.
class UiQuadsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        panel = &Panel("Panel", nullptr, {100, 100}, {400, 200});
        panel->GetObject().GetComponent<Image>()->SetColor({0.1f, 0.2f, 0.3f, 1});
        first = &Label("First", "<b>1</b> Pilot <color=#ffe1afff>Vance</color>", {10, 150});
        second = &Label("Second", "hull 120 shield 45", {10, 100});
        Frame();
    }

    Text& Label(const std::string& name, const std::string& s, glm::vec2 pos) {
        RectTransform& r = Element(name, &panel->GetTransform(), pos, {300, 30});
        Text& t = r.GetObject().AddComponent<Text>();
        t.SetFontSize(16);
        t.SetText(s);
        return t;
    }

    // A frame's layout and quads, as the overlay pass makes them.
    void Frame() {
        Step();
        UiSystem::LayoutNow();
        UiSystem::BuildCanvases(canvases);
    }

    // The frame's quads made afresh by every visible graphic, for comparison with the kept ones.
    static UiMesh Fresh() {
        UiMesh fresh;
        UiSystem::ForEachGraphic([&](const UiVisit& v) {
            if (v.alpha <= 0.0f) return;
            UiMesh part;
            part.SetClip(v.clip);
            v.graphic.Populate(part, v.alpha);
            fresh.Append(part);
        });
        return fresh;
    }

    static void ExpectSame(const UiMesh& kept, const UiMesh& fresh, const std::string& what) {
        ASSERT_EQ(kept.Vertices().size(), fresh.Vertices().size()) << what;
        EXPECT_TRUE(std::equal(kept.Vertices().begin(), kept.Vertices().end(),
                               fresh.Vertices().begin(), SameVertex))
            << what;
        EXPECT_EQ(kept.Batches().size(), fresh.Batches().size()) << what;
    }

    RectTransform* panel = nullptr;
    Text* first = nullptr;
    Text* second = nullptr;
    std::vector<UiCanvasQuads> canvases;
};

}  // namespace

TEST_F(UiQuadsTest, AChangedTextIsMadeAgainAndAnUnchangedOneIsNot) {
    ASSERT_EQ(canvases.size(), 1u);
    const std::uint64_t stamp = canvases[0].stamp;
    const std::size_t firstBuilds = first->RebuildCount();
    const std::size_t secondBuilds = second->RebuildCount();
    const std::size_t canvasBuilds = UiSystem::CanvasRebuildCount();
    EXPECT_GE(firstBuilds, 1u);

    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(first->RebuildCount(), firstBuilds) << "nothing changed";
    EXPECT_EQ(second->RebuildCount(), secondBuilds);
    EXPECT_EQ(UiSystem::CanvasRebuildCount(), canvasBuilds) << "the canvas is not made again";
    EXPECT_EQ(canvases[0].stamp, stamp) << "so the renderer sends nothing";

    first->SetText(first->GetText());  // the same string is no change
    Frame();
    EXPECT_EQ(first->RebuildCount(), firstBuilds);

    first->SetText("<b>1</b> Pilot <color=#ffe1afff>Vance</color> hull 80");
    Frame();
    EXPECT_EQ(first->RebuildCount(), firstBuilds + 1) << "the changed text";
    EXPECT_EQ(second->RebuildCount(), secondBuilds) << "the unchanged text";
    EXPECT_EQ(UiSystem::CanvasRebuildCount(), canvasBuilds + 1);
    EXPECT_NE(canvases[0].stamp, stamp);
    ExpectSame(*canvases[0].mesh, Fresh(), "after the text changed");
}

TEST_F(UiQuadsTest, EveryChangeThatShowsIsSeen) {
    auto sprite = Sprite::Create(Texture::FromPixels(2, 2, std::vector<std::uint8_t>(16, 255)));
    RectTransform* bare = nullptr;  // an element without a graphic, for one to be added to
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<void()> before = nullptr;  // sets the screen up for the change
    };
    const std::vector<Case> cases = {
        {"text", [&] { second->SetText("hull 80 shield 45"); }},
        {"font size", [&] { second->SetFontSize(20); }},
        {"font style", [&] { second->SetFontStyle(Text::Style::Bold); }},
        {"alignment", [&] { second->SetAlignment(TextAnchor::MiddleRight); }},
        {"shadow",
         [&] {
             second->SetShadow({0, 0, 0, 0.8f}, {2, -2});
         }},
        {"text colour",
         [&] {
             second->SetColor({1, 0, 0, 1});
         }},
        {"image colour",
         [&] {
             panel->GetObject().GetComponent<Image>()->SetColor({1, 1, 0, 1});
         }},
        {"tint",
         [&] {
             first->SetTint({0.5f, 0.5f, 0.5f, 1});
         }},
        {"sprite", [&] { panel->GetObject().GetComponent<Image>()->SetSprite(sprite); }},
        {"rectangle resized",
         [&] {
             second->Rect()->SetSizeDelta({120, 30});
         }},
        {"parent resized",
         [&] {
             panel->SetSizeDelta({500, 260});
         }},
        {"moved",
         [&] {
             second->Rect()->SetAnchoredPosition({40, 60});
         }},
        {"transform moved",
         [&] { panel->GetTransform().SetLocalPosition(glm::vec3(150.5f, 90.25f, 0)); }},
        {"turned",
         [&] {
             panel->GetTransform().SetLocalEulerAngles({0, 0, 20});
         }},
        {"canvas scale", [&] { canvas->SetScaleFactor(1.5f); }},
        {"group alpha", [&] { panel->GetObject().AddComponent<CanvasGroup>().SetAlpha(0.5f); }},
        {"group hides", [&] { panel->GetObject().AddComponent<CanvasGroup>().SetAlpha(0.0f); }},
        {"mask", [&] { panel->GetObject().AddComponent<RectMask>(); },
         [&] {
             second->Rect()->SetAnchoredPosition({300, 100});
         }},
        {"graphic off", [&] { first->SetEnabled(false); }},
        {"object off", [&] { second->GetObject().SetActive(false); }},
        {"object added",
         [&] {
             Label("Third", "new row", {10, 50});
         }},
        {"object moved under another",
         [&] {
             first->GetObject().GetTransform().SetParent(&second->GetObject().GetTransform(),
                                                         false);
         }},
        {"sibling order", [&] { second->GetObject().GetTransform().SetSiblingIndex(0); }},
        {"graphic gone", [&] { Object::Destroy(second); }},
        {"graphic added", [&] { bare->GetObject().AddComponent<Image>(); },
         [&] {
             bare = &Element("Bare", &panel->GetTransform(), {20, 20}, {40, 40});
         }},
        {"object gone", [&] { Object::Destroy(&first->GetObject()); }},
        {"object gone at once", [&] { Object::DestroyNow(&first->GetObject()); }},
        {"image replaced",
         [&] {
             Object& o = panel->GetObject();
             Object::DestroyNow(o.GetComponent<Image>());
             o.AddComponent<Image>().SetColor({0, 1, 0, 1});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case from the same screen, built afresh.
        TearDown();
        SetUp();
        if (c.before) {
            c.before();
            Frame();
        }
        ASSERT_EQ(canvases.size(), 1u);
        const UiMesh before = *canvases[0].mesh;
        const std::uint64_t stamp = canvases[0].stamp;
        c.change();
        Frame();
        Frame();  // sizes set by the layout show from the frame after a change
        ASSERT_EQ(canvases.size(), 1u);
        EXPECT_NE(canvases[0].stamp, stamp) << "the canvas was made again";
        ExpectSame(*canvases[0].mesh, Fresh(), c.what);
        const bool same = before.Vertices().size() == canvases[0].mesh->Vertices().size() &&
                          std::equal(before.Vertices().begin(), before.Vertices().end(),
                                     canvases[0].mesh->Vertices().begin(), SameVertex);
        EXPECT_FALSE(same) << "the quads show the change";
    }
}

TEST_F(UiQuadsTest, TwoCanvasesAreKeptApart) {
    Object& overlay = Object::Create("Overlay");
    overlay.AddComponent<RectTransform>();
    Canvas& top = overlay.AddComponent<Canvas>();
    top.SetSortingOrder(1);
    PlaceElement("Badge", overlay.GetTransform(), {600, 600}, {50, 50})
        .GetObject()
        .AddComponent<Image>();
    Frame();
    ASSERT_EQ(canvases.size(), 2u);
    const std::uint64_t lower = canvases[0].stamp, upper = canvases[1].stamp;
    EXPECT_NE(canvases[0].canvas, canvases[1].canvas);

    second->SetText("hull 80 shield 45");
    Frame();
    EXPECT_NE(canvases[0].stamp, lower) << "the canvas with the changed text";
    EXPECT_EQ(canvases[1].stamp, upper) << "the other canvas is left as it was";
    const UiMesh fresh = Fresh();
    const auto& all = fresh.Vertices();
    const auto& a = canvases[0].mesh->Vertices();
    const auto& b = canvases[1].mesh->Vertices();
    ASSERT_EQ(a.size() + b.size(), all.size());
    EXPECT_TRUE(std::equal(a.begin(), a.end(), all.begin(), SameVertex));
    EXPECT_TRUE(std::equal(b.begin(), b.end(), all.begin() + static_cast<std::ptrdiff_t>(a.size()),
                           SameVertex));
}

TEST_F(UiQuadsTest, AnUprightTextsQuadsAreTheSameWrittenStraightInOrCutToAClip) {
    // Unclipped, an upright text's glyphs are written into the mesh in one go; cut to a clip,
    // each goes through the general quad path. A clip that holds the whole text cuts nothing.
    // The third text changes face, size and colour glyph by glyph, colours back to back.
    Text& mixed = Label("Mixed",
                        "<color=#ff0000>r</color><color=#00ff00>g</color>V<b>A</b><size=20>W"
                        "</size>a\xc3\xa9<color=#00ff00>g</color>g <i>it</i>",
                        {10, 50});
    Frame();
    for (Text* t : {first, second, &mixed}) {
        UiMesh straight, clipped;
        t->Populate(straight, 1.0f);
        clipped.SetClip(UiRect{-10000, -10000, 20000, 20000});
        t->Populate(clipped, 1.0f);
        ASSERT_GT(straight.QuadCount(), 10u) << t->GetText();
        ExpectSame(straight, clipped, t->GetText());
        ASSERT_EQ(straight.Batches().size(), 1u);
        EXPECT_TRUE(straight.Batches()[0].exact);
        // Behind what the mesh held already, in a batch of its own after a sprite's.
        UiMesh after;
        after.AddRect({0, 0, 4, 4}, {0, 0}, {1, 1}, {1, 1, 1, 1}, nullptr, UiShade::Rgba);
        t->Populate(after, 1.0f);
        ASSERT_EQ(after.Batches().size(), 2u);
        EXPECT_EQ(after.Batches()[1].firstQuad, 1u);
        EXPECT_EQ(after.Batches()[1].quadCount, straight.QuadCount());
        EXPECT_TRUE(SameVertex(after.Vertices()[4], straight.Vertices()[0]));
    }
    // A text drawn at no alpha leaves nothing, not even an empty batch.
    UiMesh none;
    second->Populate(none, 0.0f);
    EXPECT_EQ(none.QuadCount(), 0u);
    EXPECT_TRUE(none.Batches().empty());
}

TEST_F(UiQuadsTest, ATextsShadowLiesUnderItsGlyphsAndFadesWithThem) {
    // Drawn at half alpha, the shadow fades as its glyphs do.
    UiMesh plain;
    first->Populate(plain, 0.5f);
    const std::size_t n = plain.QuadCount();
    ASSERT_GT(n, 10u);
    const glm::vec4 shadow{0.1f, 0.0f, 0.2f, 0.8f};
    first->SetShadow(shadow, {2, -2});
    UiMesh shadowed, clipped;
    first->Populate(shadowed, 0.5f);
    ASSERT_EQ(shadowed.QuadCount(), 2 * n) << "a shadow under every glyph";
    ASSERT_EQ(shadowed.Batches().size(), 1u);
    UiMesh pack;
    for (std::size_t i = 0; i < 4 * n; ++i) {
        const UiVertex& glyph = plain.Vertices()[i];
        const UiVertex& under = shadowed.Vertices()[i];
        EXPECT_EQ(under.position, glyph.position + glm::vec2(2, -2)) << i;
        EXPECT_EQ(under.uv, glyph.uv) << i;
        const float a = static_cast<float>(glyph.color[3]) / 255.0f;
        const auto expected = pack.PackedColor({0.1f, 0.0f, 0.2f, 0.8f * a});
        EXPECT_NEAR(under.color[3], expected[3], 1) << i;
        EXPECT_EQ(under.color[2], expected[2]) << i;
        // The glyphs themselves come after every shadow, as they were.
        EXPECT_TRUE(SameVertex(shadowed.Vertices()[4 * n + i], glyph)) << i;
    }
    // The same through the general path, cut to a clip that holds it all.
    clipped.SetClip(UiRect{-10000, -10000, 20000, 20000});
    first->Populate(clipped, 0.5f);
    ExpectSame(shadowed, clipped, "clipped");
    // No shadow under what is not drawn.
    UiMesh none;
    first->Populate(none, 0.0f);
    EXPECT_EQ(none.QuadCount(), 0u);
}

TEST_F(UiQuadsTest, ASliceOfAMeshsQuadsKeepsTheirBatches) {
    // Kept graphics' quads are copied from the canvas's last quads by their span: the slice
    // takes the batches it lies in there, joining the batch before it where they draw alike.
    const auto texture = Texture::FromPixels(2, 2, std::vector<std::uint8_t>(16, 255));
    const std::vector<const Texture*> kinds = {nullptr,       nullptr,       texture.get(),
                                               texture.get(), texture.get(), nullptr};
    const auto add = [&](UiMesh& mesh, std::size_t i, const Texture* t) {
        mesh.AddRect({static_cast<float>(i) * 10.0f, 0, 8, 8}, {0, 0}, {1, 1}, {1, 1, 1, 1}, t,
                     t ? UiShade::Rgba : UiShade::Coverage);
    };
    UiMesh whole;
    for (std::size_t i = 0; i < kinds.size(); ++i) add(whole, i, kinds[i]);
    ASSERT_EQ(whole.Batches().size(), 3u);
    struct Case {
        std::size_t first, count;
    };
    for (const Case c : {Case{0, 6}, Case{1, 3}, Case{2, 3}, Case{4, 2}, Case{5, 1}, Case{3, 0}}) {
        for (const Texture* before : std::vector<const Texture*>{nullptr, texture.get()}) {
            const std::string what = std::to_string(c.first) + "+" + std::to_string(c.count) +
                                     (before ? " after a sprite" : " after the atlas");
            UiMesh slice, direct;
            add(slice, 9, before);
            add(direct, 9, before);
            slice.AppendSlice(whole, c.first, c.count);
            for (std::size_t i = c.first; i < c.first + c.count; ++i) add(direct, i, kinds[i]);
            ExpectSame(slice, direct, what);
            for (std::size_t b = 0; b < std::min(slice.Batches().size(), direct.Batches().size());
                 ++b) {
                const UiBatch &s = slice.Batches()[b], &d = direct.Batches()[b];
                EXPECT_EQ(s.texture, d.texture) << what << " batch " << b;
                EXPECT_EQ(s.shade, d.shade) << what << " batch " << b;
                EXPECT_EQ(s.firstQuad, d.firstQuad) << what << " batch " << b;
                EXPECT_EQ(s.quadCount, d.quadCount) << what << " batch " << b;
            }
        }
    }
}

// A changed text's quads are made straight from its markup where they can be; they are the
// same to the bit as those of the text's kept layout, in every way a text can stand.
TEST_F(UiQuadsTest, AChangedTextsQuadsAreThoseOfItsKeptLayout) {
    struct Case {
        const char* markup;
        glm::vec2 pos, size;
        TextAnchor alignment = TextAnchor::MiddleLeft;
        bool wrap = true;
        bool rich = true;
        float fontSize = 12;
    };
    const Case cases[] = {
        {"<b>17</b> Pilot <color=#ffe1afff>Vance</color> hull 83 shield 45", {4, 300}, {308, 15}},
        {"<b>17</b> Pilot <color=#ffe1afff>Vance</color>", {4.3f, 250.6f}, {308, 15}},
        {"Centred", {0, 200}, {300, 20}, TextAnchor::MiddleCenter},
        {"Right", {0, 200}, {300, 20}, TextAnchor::UpperRight},
        {"Top left", {0, 200}, {300, 20}, TextAnchor::UpperLeft},
        {"Bottom left", {0, 200}, {300, 20}, TextAnchor::LowerLeft},
        {"wrapped over the width of a narrow box", {0, 100}, {60, 80}},
        {"running out of a narrow box", {0, 100}, {60, 80}, TextAnchor::MiddleLeft, false},
        {"two\nlines", {0, 100}, {200, 80}},
        {"\xc3\x9c"
         "ber caf\xc3\xa9",
         {0, 100},
         {200, 20}},
        {"a\tb  c ", {0, 100}, {200, 20}},
        {"   ", {0, 100}, {200, 20}},
        {"<size=20>Big</size> small <size=8>tiny</size>", {0, 100}, {300, 30}},
        {"<color=#ff000000>hidden</color> shown", {0, 100}, {300, 30}},
        {"<i>it</i><b><i>bi</i></b> AV<b>AV</b><color=#ff0000ff>A</color>V", {0, 100}, {300, 30}},
        {"<b></b>after an empty run", {0, 100}, {300, 30}},
        // Runs cut into pieces by tags that change nothing: the pair across the cut kerns.
        {"<b>A</b><b>V</b>A<i></i>V<color=#ffffffff></color>A", {0, 100}, {300, 30}},
        {"a < b <b>c</b> > d", {0, 100}, {300, 30}},
        {"<b>caf\xc3\xa9</b> AV", {0, 100}, {300, 30}},
        {"<b>raw</b> tags", {0, 100}, {300, 30}, TextAnchor::MiddleLeft, true, false},
        {"no size", {0, 100}, {300, 30}, TextAnchor::MiddleLeft, true, true, 0},
        // Pens past the whole pixels a float holds, across and up the screen.
        {"far AV across", {3.0e7f, 100}, {300, 30}},
        {"far AV up", {0, 3.0e7f}, {300, 30}},
    };
    for (const Case& c : cases) {
        RectTransform& r = Element("Case", &panel->GetTransform(), c.pos, c.size);
        Text& t = r.GetObject().AddComponent<Text>();
        t.SetFontSize(c.fontSize);
        t.SetAlignment(c.alignment);
        t.SetWrap(c.wrap);
        t.SetRichText(c.rich);
        t.SetText(c.markup);
        UiSystem::ForEachGraphic([](const UiVisit&) {});  // every rectangle in its place
        UiMesh changed, fromRuns, kept;
        t.Populate(changed, 1.0f);
        t.PreferredWidth();  // the runs kept, the layout not yet
        t.Populate(fromRuns, 1.0f);
        t.Layout();  // kept from here on, which the quads then follow
        t.Populate(kept, 1.0f);
        ExpectSame(changed, kept, c.markup);
        ExpectSame(fromRuns, kept, c.markup);
        for (std::size_t b = 0; b < std::min(changed.Batches().size(), kept.Batches().size()); ++b)
            EXPECT_EQ(changed.Batches()[b].quadCount, kept.Batches()[b].quadCount) << c.markup;
        Object::DestroyNow(&r.GetObject());
    }
}

// A label given several texts between two frames draws its last as a fresh label does: what it
// knows of the bytes it read last holds for the bytes every text since then kept the same.
TEST_F(UiQuadsTest, ALabelChangedSeveralTimesBetweenFramesDrawsItsLastText) {
    struct Case {
        std::vector<const char*> texts;  // the first drawn, the others set one after another
    };
    const Case cases[] = {
        {{"<b>17</b> Pilot <color=#ffe1afff>Vance</color> hull 83 shield 45",
          "<b>17</b> Pilot <color=#ffe1afff>Vance</color> hull 120 shield 45"}},
        {{"<b>17</b> Pilot <color=#ffe1afff>Vance</color> hull 83 shield 45",
          "<b>17</b> Pilot <color=#ffe1afff>Vance</color> hull 84 shield 45",
          "<b>17</b> Pilot <color=#ffe1afff>Vince</color> hull 84 shield 45"}},
        // The second keeps few bytes of the first, the third most of the second's: only the
        // fewest kept since the first count.
        {{"<b>xy</b>q", "<i>xy</b>q", "<i>xy</b>r"}},
        {{"<b>1</b> AV <b>2</b> VA", "<b>1</b> AV <b>3</b> VA", "<b>1</b> AV <b>3</b>"}},
        {{"<b>1</b> AV", "<b>1</b> AV<", "<b>1</b> AV<b>"}},
        {{"<b>9</b>x", "<b>9</b><b>x", "<b>9</b><b>y"}},
        {{"<b>9</b> tail", "<b>9</b> tail caf\xc3\xa9", "<b>9</b> tail cafe"}},
    };
    for (const Case& c : cases) {
        RectTransform& r = Element("Case", &panel->GetTransform(), {4, 300}, {308, 15});
        RectTransform& f = Element("Fresh", &panel->GetTransform(), {4, 300}, {308, 15});
        Text& t = r.GetObject().AddComponent<Text>();
        Text& fresh = f.GetObject().AddComponent<Text>();
        for (Text* each : {&t, &fresh}) {
            each->SetFontSize(12);
            each->SetAlignment(TextAnchor::MiddleLeft);
        }
        UiSystem::ForEachGraphic([](const UiVisit&) {});  // every rectangle in its place
        t.SetText(c.texts.front());
        UiMesh first;
        t.Populate(first, 1.0f);
        for (std::size_t k = 1; k < c.texts.size(); ++k) t.SetText(c.texts[k]);
        fresh.SetText(c.texts.back());
        UiMesh changed, made;
        t.Populate(changed, 1.0f);
        fresh.Populate(made, 1.0f);
        ExpectSame(changed, made, c.texts.back());
        Object::DestroyNow(&r.GetObject());
        Object::DestroyNow(&f.GetObject());
    }
}

// A label changed from one build to the next carries over the quads of its first pieces that
// kept their bytes, while they are drawn as then: frame after frame, its quads are those a fresh
// label makes of its text, whatever else changed with it.
TEST_F(UiQuadsTest, ALabelChangedFrameByFrameDrawsAsAFreshOne) {
    const std::string name = "<b>1</b> Pilot <color=#ffe1afff>Vance</color>";
    const auto hull = [&](int figure) {
        return name + " hull " + std::to_string(figure) + " shield 45";
    };
    Text* row = nullptr;
    CanvasGroup* group = nullptr;
    // Glyphs new to the atlas in this frame until it is full: the next frame starts it over.
    const auto fillAtlas = [] {
        for (unsigned glyph = 1; glyph < 60000; ++glyph)
            if (GlyphAtlas::Glyph(FontFace::Regular, glyph, 60).uvBottomRight.y > 0.8f) return;
    };
    struct Case {
        const char* what;
        std::vector<std::function<void()>> frames;  // each frame's change
    };
    const std::vector<Case> cases = {
        {"the figure at the end",
         {[&] { row->SetText(hull(81)); }, [&] { row->SetText(hull(9)); },
          [&] { row->SetText(hull(100)); }}},
        {"the text's colour with it", {[&] {
             row->SetColor({1, 0.5f, 0.5f, 1});
             row->SetText(hull(81));
         }}},
        {"the tint with it", {[&] {
             row->SetTint({0.5f, 0.5f, 1, 1});
             row->SetText(hull(81));
         }}},
        {"the group's alpha with it", {[&] {
             group->SetAlpha(0.5f);
             row->SetText(hull(81));
         }}},
        {"moved with it", {[&] {
             row->Rect()->SetAnchoredPosition({4.5f, 61});
             row->SetText(hull(81));
         }}},
        {"a taller rectangle with it", {[&] {
             row->Rect()->SetSizeDelta({308, 25});
             row->SetText(hull(81));
         }}},
        {"the canvas scaled with it", {[&] {
             canvas->SetScaleFactor(1.25f);
             row->SetText(hull(81));
         }}},
        {"the font size with it", {[&] {
             row->SetFontSize(14);
             row->SetText(hull(81));
         }}},
        // The pair across a cut by tags that change nothing kerns: "A" before "V".
        {"the figure after a kerned cut",
         {[&] { row->SetText("<b>1</b> Pilot A<i></i>Vance hull 80 shield 45"); },
          [&] { row->SetText("<b>1</b> Pilot A<i></i>Vance hull 81 shield 45"); }}},
        {"a tag's colour", {[&] {
             row->SetText("<b>1</b> Pilot <color=#ff0000ff>Vance</color> hull 80 shield 45");
         }}},
        {"the first piece", {[&] { row->SetText("<b>2" + hull(80).substr(4)); }}},
        {"a run added and gone again",
         {[&] { row->SetText(hull(80) + " <b>!</b>"); }, [&] { row->SetText(hull(80)); },
          [&] { row->SetText(name); }}},
        {"a taller run after the kept ones",
         {[&] { row->SetText(name + " hull <size=20>80</size> shield 45"); }}},
        {"a line too long after the kept ones",
         {[&] { row->SetText(hull(80) + std::string(60, 'W')); }, [&] { row->SetText(hull(80)); }}},
        {"set twice between frames", {[&] {
             row->SetText("<b>1</b> Pilot <color=#ffe1afff>Vince</color> hull 80 shield 45");
             row->SetText("<b>1</b> Pilot <color=#ffe1afff>Vince</color> hull 81 shield 45");
         }}},
        // What the label read outside the build is not what its quads there were made from.
        {"drawn outside a build in between", {[&] {
             row->SetText("<b>2" + hull(80).substr(4));
             UiMesh aside;
             row->Populate(aside, 1.0f);
             row->SetText("<b>2" + hull(81).substr(4));
         }}},
        {"the atlas started over", {[&] {
             fillAtlas();
             row->SetText(hull(81));
         }}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        group = &panel->GetObject().AddComponent<CanvasGroup>();
        RectTransform& r = Element("Row", &panel->GetTransform(), {4, 60}, {308, 15});
        row = &r.GetObject().AddComponent<Text>();
        row->SetFontSize(12);
        row->SetAlignment(TextAnchor::MiddleLeft);
        row->SetText(hull(80));
        Frame();
        for (std::size_t k = 0; k < c.frames.size(); ++k) {
            c.frames[k]();
            Frame();
            ASSERT_EQ(canvases.size(), 1u);
            // The same label made afresh in the same place, drawn outside the build.
            RectTransform& f =
                Element("Fresh", &panel->GetTransform(), r.AnchoredPosition(), r.SizeDelta());
            Text& fresh = f.GetObject().AddComponent<Text>();
            fresh.SetFontSize(row->FontSize());
            fresh.SetAlignment(row->Alignment());
            fresh.SetColor(row->Color());
            fresh.SetTint(row->Tint());
            fresh.SetText(row->GetText());
            UiSystem::ForEachGraphic([](const UiVisit&) {});  // every rectangle in its place
            UiMesh made;
            fresh.Populate(made, group->Alpha());
            Object::DestroyNow(&f.GetObject());
            const Graphic::QuadsPlace& place = row->PlacedQuads();
            ASSERT_EQ(place.quadCount, made.QuadCount()) << k;
            const UiVertex* const built = canvases[0].mesh->Vertices().data() + place.firstQuad * 4;
            EXPECT_TRUE(
                std::equal(built, built + place.quadCount * 4, made.Vertices().begin(), SameVertex))
                << k;
        }
    }
}

// Matrices compare as their elements do, each element on its own: one changed anywhere differs,
// +0 is -0, and an element that is not a number differs even from itself.
TEST(UiMatrixTest, MatricesAreTheSameAsTheirElementsAre) {
    glm::mat4 m(0.0f);
    for (int i = 0; i < 16; ++i) m[i / 4][i % 4] = 0.5f + static_cast<float>(i);
    EXPECT_TRUE(SameMatrix(m, m));
    for (int i = 0; i < 16; ++i) {
        glm::mat4 other = m;
        other[i / 4][i % 4] += 1.0f;
        EXPECT_FALSE(SameMatrix(m, other)) << i;
        EXPECT_FALSE(SameMatrix(other, m)) << i;
        glm::mat4 zero = m, negative = m;
        zero[i / 4][i % 4] = 0.0f;
        negative[i / 4][i % 4] = -0.0f;
        EXPECT_TRUE(SameMatrix(zero, negative)) << i;
        glm::mat4 nan = m;
        nan[i / 4][i % 4] = std::numeric_limits<float>::quiet_NaN();
        EXPECT_FALSE(SameMatrix(nan, nan)) << i;
    }
}

// A mesh keeps the colours it packed last; whatever order they come in, each packs as it does
// on a mesh of its own.
TEST(UiMeshTest, ColoursPackAlikeInAnyOrder) {
    const glm::vec4 colours[] = {{1, 1, 1, 1},           {1, 225 / 255.0f, 175 / 255.0f, 1},
                                 {0.5f, 0.25f, 0, 0.5f}, {2, -1, 0.499f / 255, 0.501f / 255},
                                 {-1, -1, -1, -1},       {0, 0, 0, 0}};
    const int order[] = {0, 1, 0, 1, 2, 0, 2, 1, 3, 4, 5, 4, 3, 0, 0, 5};
    UiMesh shared;
    for (const int i : order) {
        UiMesh own;
        const std::array<std::uint8_t, 4> alone = own.PackedColor(colours[i]);
        EXPECT_EQ(shared.PackedColor(colours[i]), alone) << i;
    }
    EXPECT_EQ(UiMesh().PackedColor({1, 225 / 255.0f, 175 / 255.0f, 1}),
              (std::array<std::uint8_t, 4>{255, 225, 175, 255}));
    EXPECT_EQ(UiMesh().PackedColor({-1, -1, -1, -1}), (std::array<std::uint8_t, 4>{0, 0, 0, 0}));
}

// A mesh's vertices grow as quads come, by rectangles or written straight in (with room left
// over); whatever the mix, every quad is the one written, and so is every quad of a copy, of a
// copy made over a larger or a smaller mesh, of a moved mesh and of one cleared and filled again.
TEST(UiMeshTest, GrownCopiedAndMovedMeshesKeepEveryQuad) {
    const auto quad = [](std::size_t i) {
        const float x = static_cast<float>(i);
        return std::array<UiVertex, 4>{UiVertex({x, 0}, {0, 1}, {1, 2, 3, 4}),
                                       UiVertex({x, 1}, {0, 0}, {5, 6, 7, 8}),
                                       UiVertex({x + 1, 1}, {1, 0}, {9, 10, 11, 12}),
                                       UiVertex({x + 1, 0}, {1, 1}, {13, 14, 15, 16})};
    };
    // Quads [from, to), by the kind of write each stretch of `stretch` quads takes.
    const auto fill = [&](UiMesh& mesh, std::size_t from, std::size_t to, std::size_t stretch) {
        for (std::size_t i = from; i < to;) {
            const std::size_t n = std::min(stretch, to - i);
            if ((i / stretch) % 2 == 0) {
                for (std::size_t k = 0; k < n; ++k, ++i) {
                    const float x = static_cast<float>(i);
                    mesh.AddRect({x, 0, 1, 1}, {0, 1}, {1, 0},
                                 {1 / 255.0f, 2 / 255.0f, 3 / 255.0f, 4 / 255.0f}, nullptr,
                                 UiShade::Coverage, true);
                }
                continue;
            }
            UiVertex* v = mesh.BeginQuads(n + 3);
            for (std::size_t k = 0; k < n; ++k, ++i) {
                const auto q = quad(i);
                std::copy(q.begin(), q.end(), v + 4 * k);
            }
            mesh.EndQuads(n, nullptr, UiShade::Coverage, true);
        }
    };
    // Rectangles take one colour for their four corners.
    const auto holds = [&](const UiMesh& mesh, std::size_t count, std::size_t stretch,
                           const std::string& what) {
        ASSERT_EQ(mesh.QuadCount(), count) << what;
        for (std::size_t i = 0; i < count; ++i) {
            auto q = quad(i);
            if ((i / stretch) % 2 == 0)
                for (UiVertex& c : q) c.color = {1, 2, 3, 4};
            for (std::size_t k = 0; k < 4; ++k)
                ASSERT_TRUE(SameVertex(mesh.Vertices()[4 * i + k], q[k]))
                    << what << ", quad " << i << " corner " << k;
        }
    };
    for (const std::size_t stretch : {1u, 7u, 100u}) {
        const std::string of = "stretches of " + std::to_string(stretch);
        UiMesh mesh;
        fill(mesh, 0, 500, stretch);
        holds(mesh, 500, stretch, of);
        EXPECT_EQ(mesh.Batches().size(), 1u) << of;
        const UiMesh copy = mesh;
        holds(copy, 500, stretch, of + ", copied");
        UiMesh small, large;
        fill(small, 0, 3, stretch);
        fill(large, 0, 900, stretch);
        small = mesh;
        large = mesh;
        holds(small, 500, stretch, of + ", copied over a smaller mesh");
        holds(large, 500, stretch, of + ", copied over a larger mesh");
        UiMesh moved = std::move(large);
        holds(moved, 500, stretch, of + ", moved");
        mesh.Clear();
        fill(mesh, 0, 40, stretch);
        holds(mesh, 40, stretch, of + ", cleared and filled again");
        mesh.Append(copy);
        ASSERT_EQ(mesh.QuadCount(), 540u) << of;
        for (std::size_t i = 0; i < 500 * 4; ++i)
            ASSERT_TRUE(SameVertex(mesh.Vertices()[40 * 4 + i], copy.Vertices()[i])) << of << i;
    }
}

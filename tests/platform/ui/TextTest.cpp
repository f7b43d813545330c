/*
 * Checks how text is measured, wrapped, aligned and cut off, and which font its glyphs come from.
 * Expected widths mostly come from Width, which adds up kerning and advances straight from the
 * Font, so the layout is held against font data instead of fixed numbers. The label tests change a
 * Text and can read its preferred size or Layout at once, but a rectangle sized by a
 * ContentSizeFitter has to wait for Step. The last test leaves labels aside and compares results
 * of TextLayout::Build with each other.
 */
#include "UiTestScene.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Font.h"
#include "platform/ui/Text.h"

using namespace engine;

namespace {

class TextTest : public UiTest {
protected:
    // The default width of 1000 leaves room for the short test strings on one line, so wrapping
    // takes part only where a test asks for a narrower rectangle.
    Text& Label(const std::string& s, glm::vec2 size = {1000, 100}, float fontSize = 20) {
        RectTransform& r = Element("Label", nullptr, {0, 0}, size);
        Text& t = r.GetObject().AddComponent<Text>();
        t.SetFontSize(fontSize);
        t.SetText(s);
        return t;
    }
    // Measures one line in a single face and size, without markup or line breaks. Kerning is added
    // before each advance for the pair made with the previous glyph; the first letter is paired
    // with glyph 0. The face must have been found, as the font pointer is used unchecked.
    static float Width(const std::u32string& s, FontFace face, float size) {
        const Font* f = Font::Get(face);
        float w = 0;
        unsigned prev = 0;
        for (char32_t c : s) {
            const unsigned g = f->GlyphIndex(c == U'\t' ? U' ' : c);  // a tab is a space
            w += f->Kerning(prev, g, size) + f->Advance(g, size);
            prev = g;
        }
        return w;
    }
};

}  // namespace

TEST_F(TextTest, FontsAreFoundThroughFontconfig) {
    for (FontFace face : {FontFace::Regular, FontFace::Bold, FontFace::Italic, FontFace::BoldItalic,
                          FontFace::Icons}) {
        const Font* f = Font::Get(face);
        // Stops here on a missing face, because the lines below use the fonts without checking
        // them.
        ASSERT_NE(f, nullptr) << static_cast<int>(face);
    }
    EXPECT_NE(Font::Get(FontFace::Regular)->Path().find("DejaVuSans"), std::string::npos);
    EXPECT_TRUE(Font::Get(FontFace::Icons)->HasGlyph(U'\uf013')) << "the cog icon";
    // The regular face must lack the cog, or the icon test further down could not tell a fallback
    // to the icon font from an ordinary glyph.
    EXPECT_FALSE(Font::Get(FontFace::Regular)->HasGlyph(U'\uf013'));
}

TEST_F(TextTest, MeasuredWidthIsTheSumOfTheGlyphAdvances) {
    Text& t = Label("Hull 120");
    EXPECT_NEAR(t.PreferredWidth(), Width(U"Hull 120", FontFace::Regular, 20), 1e-3);
    EXPECT_NEAR(t.PreferredHeight(), Font::Get(FontFace::Regular)->LineHeight(20), 1e-3);
    // Both sides of the checks above come from the same Font, so a wrong scale there would cancel
    // out. These plain bounds would catch it.
    EXPECT_GT(t.PreferredWidth(), 60.0f);
    EXPECT_LT(t.PreferredWidth(), 100.0f);

    // Kerned pairs, between ASCII and other letters either way round, after a tab, in two
    // faces and two sizes.
    const Font* regular = Font::Get(FontFace::Regular);
    // The width of "AV" with no kerning. The pair has to be at least half a unit narrower than
    // this, otherwise the strings below would pass even if the layout ignored kerning.
    const float apart = regular->Advance(regular->GlyphIndex(U'A'), 20) +
                        regular->Advance(regular->GlyphIndex(U'V'), 20);
    ASSERT_LT(Width(U"AV", FontFace::Regular, 20), apart - 0.5f) << "the pair is kerned";
    for (const char* s : {"AVATaWo", "\xc3\x89VA T\xc3\xa9", "A\xc3\x89V\tAV", "To\tV"}) {
        std::u32string u;
        for (const char* p = s; *p;) {
            const auto b = static_cast<unsigned char>(*p++);
            // Decodes UTF-8 of one or two bytes: C3 89 gives (3 << 6) | 9 = 0xC9. A string with a
            // character above U+07FF would need a longer form here.
            u += b < 0x80 ? char32_t(b) : char32_t(((b & 0x1f) << 6) | (*p++ & 0x3f));
        }
        for (float size : {20.0f, 13.0f}) {
            t.SetFontSize(size);
            t.SetText(s);
            EXPECT_NEAR(t.PreferredWidth(), Width(u, FontFace::Regular, size), 1e-4) << s;
            // The tags must add no width of their own and must not break the kerning between the
            // letters they enclose.
            t.SetText(std::string("<b>") + s + "</b>");
            EXPECT_NEAR(t.PreferredWidth(), Width(u, FontFace::Bold, size), 1e-4) << s;
        }
    }
}

TEST_F(TextTest, MarkupChangesTheMeasuredSize) {
    Text& plain = Label("Shield");
    const float w = plain.PreferredWidth();
    struct Case {
        const char* markup;
        float expected;
    };
    const Case cases[] = {
        {"<b>Shield</b>", Width(U"Shield", FontFace::Bold, 20)},
        {"<size=40>Shield</size>", 2 * w},
        {"<color=#ff0000ff>Shield</color>", w},
        {"<I>Shield</I>", Width(U"Shield", FontFace::Italic, 20)},
    };
    for (const Case& c : cases) {
        plain.SetText(c.markup);
        EXPECT_NEAR(plain.PreferredWidth(), c.expected, 1e-2) << c.markup;
    }
    // Makes sure the bold case above could not pass with its tag ignored.
    EXPECT_GT(Width(U"Shield", FontFace::Bold, 20), w);
    plain.SetText("<size=40>Shield</size>");
    EXPECT_NEAR(plain.PreferredHeight(), Font::Get(FontFace::Regular)->LineHeight(40), 1e-3)
        << "a line is as tall as its largest text";
}

TEST_F(TextTest, WrappingBreaksAtSpacesWithinTheWidth) {
    Text& t = Label("alpha beta gamma", {1000, 100});
    const float one = Font::Get(FontFace::Regular)->LineHeight(20);
    EXPECT_EQ(t.Layout().lines.size(), 1u);
    // Room for "alpha beta" but not for the third word.
    t.Rect()->SetSizeDelta({Width(U"alpha beta", FontFace::Regular, 20) + 1, 100});
    // Only the rectangle changed since the last layout, so a resize by itself must lead to new
    // line breaks.
    ASSERT_EQ(t.Layout().lines.size(), 2u);
    EXPECT_NEAR(t.PreferredHeight(), 2 * one, 1e-3);
    // The space at the break does not count towards the line's width.
    EXPECT_NEAR(t.Layout().lines[0].width, Width(U"alpha beta", FontFace::Regular, 20), 1e-3);
    // A word longer than the line is cut inside.
    t.SetText("abcdefghijklmnop");
    t.Rect()->SetSizeDelta({50, 100});
    EXPECT_GT(t.Layout().lines.size(), 2u);
    for (const TextLine& line : t.Layout().lines) EXPECT_LE(line.width, 50.001f);
    // New lines always break; preferred width is the longest paragraph.
    t.SetText("ab\nabcd");
    t.Rect()->SetSizeDelta({1000, 100});
    EXPECT_EQ(t.Layout().lines.size(), 2u);
    EXPECT_NEAR(t.PreferredWidth(), Width(U"abcd", FontFace::Regular, 20), 1e-3);
}

TEST_F(TextTest, TruncationDropsLinesThatDoNotFit) {
    Text& t = Label("one\ntwo\nthree", {200, 50});
    // Without truncation the third line is kept although three lines need about 70 units of the
    // 50.
    EXPECT_EQ(t.Layout().lines.size(), 3u);
    t.SetTruncate(true);
    EXPECT_EQ(t.Layout().lines.size(), 2u) << "two lines of 23.3 units fit in 50";
    // lineCount still tells how many lines the whole text has, including the dropped one.
    EXPECT_EQ(t.Layout().lineCount, 3u);
}

TEST_F(TextTest, AlignmentPlacesLinesInTheRectangle) {
    Text& t = Label("mid", {300, 100});
    const float w = t.PreferredWidth();
    const Font* f = Font::Get(FontFace::Regular);
    t.SetAlignment(TextAnchor::MiddleCenter);
    ASSERT_FALSE(t.Layout().glyphs.empty());
    EXPECT_NEAR(t.Layout().glyphs.front().pen.x, (300 - w) / 2, 1e-3);
    // Baselines are measured upwards from the bottom edge. The line is centred on 50, so its top
    // is half a line height above that, and the baseline lies one ascender below the top.
    EXPECT_NEAR(t.Layout().lines[0].baseline, 50 + f->LineHeight(20) / 2 - f->Ascender(20), 1e-3);
    t.SetAlignment(TextAnchor::LowerRight);
    EXPECT_NEAR(t.Layout().glyphs.front().pen.x, 300 - w, 1e-3);
    // The line stands on the bottom edge, so its top is one line height up.
    EXPECT_NEAR(t.Layout().lines[0].baseline, f->LineHeight(20) - f->Ascender(20), 1e-3);
}

TEST_F(TextTest, MetricsDoNotDependOnTheScaleFactor) {
    Text& t = Label("<b>Contract</b> board, 1,250 credits");
    const float w1 = t.PreferredWidth();
    canvas->SetScaleFactor(1.5f);
    Step();
    // Setting a different text first makes the next call a real change, so the width is measured
    // again under the new scale factor.
    t.SetText("<b>Contract</b> board, 1,250 credits ");
    t.SetText("<b>Contract</b> board, 1,250 credits");
    EXPECT_FLOAT_EQ(t.PreferredWidth(), w1);
}

TEST_F(TextTest, AFittedLabelTakesItsNewSizeInTheFrameAfterTheChange) {
    // The rectangle starts lower than one line, so reaching a line's height shows that the fitter
    // did it.
    Text& t = Label("short", {300, 10});
    auto& fit = t.GetObject().AddComponent<ContentSizeFitter>();
    fit.SetVerticalFit(ContentSizeFitter::Fit::PreferredSize);
    Step();
    const float one = Font::Get(FontFace::Regular)->LineHeight(20);
    EXPECT_NEAR(t.Rect()->Size().y, one, 1e-3);
    t.SetText("a much longer text that certainly needs more than one line at this width");
    EXPECT_NEAR(t.Rect()->Size().y, one, 1e-3) << "the rectangle waits for the layout pass";
    Step();
    EXPECT_NEAR(t.Rect()->Size().y, t.PreferredHeight(), 1e-3);
    // At least two lines, which shows that the new text wrapped at the unchanged width of 300.
    EXPECT_GT(t.Rect()->Size().y, 2 * one - 1e-3);
    EXPECT_NEAR(t.Rect()->Size().x, 300, 1e-3) << "the width is not fitted";
}

TEST_F(TextTest, IconsInATextComeFromTheIconFont) {
    Text& t = Label("\xef\x80\x93 Options");  // U+F013, the cog
    ASSERT_FALSE(t.Layout().glyphs.empty());
    EXPECT_EQ(t.Layout().glyphs.front().face, FontFace::Icons);
    // Glyph 0 is what a font gives for a character it lacks.
    EXPECT_NE(t.Layout().glyphs.front().glyph, 0u);
    // The face is chosen glyph by glyph: the letters after the icon return to the regular font.
    EXPECT_EQ(t.Layout().glyphs.back().face, FontFace::Regular);
}

TEST_F(TextTest, ALayoutMadeAgainInItsOldPlaceMatchesAFreshOne) {
    // Layouts are made again into the storage of the one before, and share working lists:
    // nothing of a longer text, with more lines or other fonts, may stay behind in a shorter
    // one's glyphs. Each is compared with a fresh layout made after an unlike text.
    const char* texts[] = {
        "A long first line that wraps\nand a second <b>bold</b> one \xef\x80\x93 with an icon",
        "Short",
        "Two\r\nlines",
        "<size=30>AV</size>\xc3\x89t\xc3\xa9",
        "<color=#ff0000>red</color> <color=#00ff00>green <color=#0000ff>blue</color></color>",
        "",
        "No more than this",
    };
    TextLayoutSettings settings;
    settings.extent = {180, 200};
    std::string unlike = "<size=40>";
    // The size tag is never closed, so all twenty repeats are large. With their kerned pairs,
    // colours, tabs and line breaks they leave plenty behind in the working lists.
    for (int i = 0; i < 20; ++i) unlike += "VA\xc3\x89\r\n<color=#123456>To</color>\t";
    const auto unlikeRuns = RichText::Parse(unlike, settings.base);
    // Lives across the whole loop, so each text is built over the result of the one before it.
    TextLayoutResult kept;
    for (const char* s : texts) {
        const auto runs = RichText::Parse(s, settings.base);
        TextLayout::Build(runs, settings, kept);
        // The result is dropped; the call is there to fill the shared working lists with unlike
        // data before the fresh build.
        TextLayout::Build(unlikeRuns, settings);
        const TextLayoutResult fresh = TextLayout::Build(runs, settings);
        // Has to stop on a difference, since the loop below indexes both lists by the fresh count.
        ASSERT_EQ(kept.glyphs.size(), fresh.glyphs.size()) << s;
        for (std::size_t i = 0; i < fresh.glyphs.size(); ++i) {
            const PlacedGlyph &a = kept.glyphs[i], &b = fresh.glyphs[i];
            // Compared exactly, as the same runs and settings must give the same floats. Colours
            // go through ColorOf, each glyph asking the layout it belongs to.
            EXPECT_TRUE(a.face == b.face && a.glyph == b.glyph && a.size == b.size &&
                        a.pen == b.pen && a.advance == b.advance &&
                        kept.ColorOf(a) == fresh.ColorOf(b) && a.index == b.index &&
                        a.character == b.character)
                << s << " glyph " << i;
        }
        ASSERT_EQ(kept.lines.size(), fresh.lines.size()) << s;
        for (std::size_t i = 0; i < fresh.lines.size(); ++i) {
            EXPECT_EQ(kept.lines[i].firstGlyph, fresh.lines[i].firstGlyph) << s;
            EXPECT_EQ(kept.lines[i].glyphCount, fresh.lines[i].glyphCount) << s;
            EXPECT_EQ(kept.lines[i].width, fresh.lines[i].width) << s;
        }
        EXPECT_EQ(kept.size, fresh.size) << s;
    }
}

#include "support/KorvaneTest.h"

#include "platform/Reset.h"
#include "platform/ui/Font.h"
#include "platform/ui/GlyphAtlas.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using engine::AtlasGlyph;
using engine::Font;
using engine::FontFace;
using engine::GlyphAtlas;
using engine::GlyphTable;

struct Placed {
    unsigned glyph;
    int px;
    AtlasGlyph at;
};

// Whether the atlas texels under a glyph's uv are that glyph's bitmap.
bool InPlace(const Font& font, const Placed& p) {
    const engine::GlyphBitmap bm = font.Rasterize(p.glyph, p.px);
    const int x = static_cast<int>(p.at.uvTopLeft.x * GlyphAtlas::kSize + 0.5f);
    const int y = static_cast<int>(p.at.uvTopLeft.y * GlyphAtlas::kSize + 0.5f);
    const auto& pixels = GlyphAtlas::Pixels();
    for (int row = 0; row < bm.height; ++row)
        for (int col = 0; col < bm.width; ++col)
            if (pixels[static_cast<std::size_t>(y + row) * GlyphAtlas::kSize + x + col] !=
                bm.coverage[static_cast<std::size_t>(row) * bm.width + col])
                return false;
    return true;
}

class GlyphAtlasTest : public KorvaneTest {
protected:
    // New glyphs of one size until the lowest one reaches `rows` of the atlas.
    std::vector<Placed> FillTo(int px, float rows) {
        std::vector<Placed> out;
        for (; next < 60000; ++next) {
            const AtlasGlyph& g = GlyphAtlas::Glyph(FontFace::Regular, next, px);
            if (g.width == 0) continue;
            out.push_back({next, px, g});
            if (g.uvBottomRight.y >= rows) break;
        }
        ++next;
        return out;
    }
    unsigned next = 1;
};

TEST_F(GlyphAtlasTest, AFrameThatFillsTheAtlasKeepsEveryGlyphInPlaceAndTheNextOpensAPage) {
    const Font* font = Font::Get(FontFace::Regular);
    if (!font) GTEST_SKIP() << "no font";
    Step();
    // Earlier frames fill most of the page.
    FillTo(40, 0.92f);
    Step();
    // This frame's glyphs pass the end of the page: none of them may lose its place.
    const std::uint64_t generation = GlyphAtlas::Generation();
    const std::vector<Placed> frame = FillTo(40, 0.15f);
    ASSERT_GT(frame.size(), 100u);
    const std::uint64_t during = GlyphAtlas::Generation();
    for (const Placed& p : frame) EXPECT_TRUE(InPlace(*font, p)) << p.glyph;
    EXPECT_LE(during - generation, 1u);  // at most the page opened as the frame began
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "glyph atlas full"), 0);
    // A frame of this size never starts the page over under its own quads.
    Step();
    const AtlasGlyph& again = GlyphAtlas::Glyph(FontFace::Regular, frame.front().glyph, 40);
    EXPECT_TRUE(InPlace(*font, {frame.front().glyph, 40, again}));
}

TEST_F(GlyphAtlasTest, AGlyphTableGivesTheAtlasEntriesAndFollowsTheAtlasStartingOver) {
    const Font* font = Font::Get(FontFace::Regular);
    if (!font || !Font::Get(FontFace::Icons)) GTEST_SKIP() << "no font";
    struct Case {
        FontFace face;
        char32_t c;
        int px;
    };
    // Faces and sizes side by side, a glyph past a table's reach, a size past the usual ones.
    const Case cases[] = {
        {FontFace::Regular, U'A', 12},    {FontFace::Regular, U'A', 13},
        {FontFace::Bold, U'A', 12},       {FontFace::Regular, U'\u20AC', 12},
        {FontFace::Icons, U'\uf013', 16}, {FontFace::Regular, U'g', 300},
    };
    ASSERT_GE(font->GlyphIndex(U'\u20AC'), GlyphTable::kDirect);
    const auto check = [&](const char* when) {
        for (const Case& c : cases) {
            const unsigned glyph = Font::Get(c.face)->GlyphIndex(c.c);
            GlyphTable& table = GlyphAtlas::Table(c.face, c.px);
            for (int ask = 0; ask < 2; ++ask) {
                const engine::GlyphQuad got = table.Quad(glyph);
                const AtlasGlyph& entry = GlyphAtlas::Glyph(c.face, glyph, c.px);
                EXPECT_TRUE(InPlace(*Font::Get(c.face), {glyph, c.px, entry})) << when;
                EXPECT_TRUE(got.left == entry.left && got.top == entry.top &&
                            got.width == entry.width && got.height == entry.height &&
                            got.uvTopLeft == entry.uvTopLeft &&
                            got.uvBottomRight == entry.uvBottomRight && !got.empty)
                    << when << " " << c.px;
                if (glyph >= GlyphTable::kDirect) continue;
                // What a loop over many glyphs reads: the same entry, as its corners.
                ASSERT_TRUE(table.Current()) << when;
                EXPECT_EQ(table.Mark(glyph), GlyphTable::kMarks) << when;
                const float x0 = static_cast<float>(entry.left);
                const float x1 = static_cast<float>(entry.left + entry.width);
                const float y1 = static_cast<float>(entry.top);
                const float y0 = static_cast<float>(entry.top - entry.height);
                const glm::vec2 tl = entry.uvTopLeft, br = entry.uvBottomRight;
                const std::array<std::array<float, 4>, 4> corners = {{{x0, y0, tl.x, br.y},
                                                                      {x0, y1, tl.x, tl.y},
                                                                      {x1, y1, br.x, tl.y},
                                                                      {x1, y0, br.x, br.y}}};
                EXPECT_EQ(table.CornersOf(glyph).vertex, corners) << when << " " << c.px;
            }
        }
        // A space has no bitmap: known, and without marks.
        GlyphTable& table = GlyphAtlas::Table(FontFace::Regular, 12);
        const unsigned space = font->GlyphIndex(U' ');
        table.Quad(space);
        EXPECT_EQ(table.Mark(space), GlyphTable::kBlank) << when;
    };
    check("first");
    // A frame fills the atlas past its reserve; the next starts it over, with other glyphs
    // first, so that each entry the tables knew lies elsewhere now.
    Step();
    FillTo(40, 0.8f);
    const std::uint64_t generation = GlyphAtlas::Generation();
    Step();
    FillTo(30, 0.05f);
    ASSERT_NE(GlyphAtlas::Generation(), generation);
    // The tables' glyphs are of the page before: none is read as known until met again.
    for (const Case& c : cases) EXPECT_FALSE(GlyphAtlas::Table(c.face, c.px).Current());
    check("after the atlas started over");
}

// Rows of text alternate two tables (regular and bold): those are given again without a search,
// until the atlas is full; then taking one still starts the page over as the next frame begins,
// before a glyph of that frame is read from the page before.
TEST_F(GlyphAtlasTest, TheLastTwoTablesAreKeptUntilTheAtlasIsFull) {
    const Font* font = Font::Get(FontFace::Regular);
    if (!font || !Font::Get(FontFace::Bold)) GTEST_SKIP() << "no font";
    const unsigned a = font->GlyphIndex(U'A');
    Step();
    GlyphTable& regular = GlyphAtlas::Table(FontFace::Regular, 14);
    GlyphTable& bold = GlyphAtlas::Table(FontFace::Bold, 14);
    const std::size_t searches = GlyphAtlas::TableSearchCount();
    for (int row = 0; row < 10; ++row) {
        EXPECT_EQ(&GlyphAtlas::Table(FontFace::Regular, 14), &regular);
        EXPECT_EQ(&GlyphAtlas::Table(FontFace::Bold, 14), &bold);
    }
    EXPECT_EQ(GlyphAtlas::TableSearchCount(), searches);
    // Another size is searched for, and is one of the two kept after.
    GlyphTable& larger = GlyphAtlas::Table(FontFace::Regular, 15);
    EXPECT_NE(&larger, &regular);
    EXPECT_EQ(&GlyphAtlas::Table(FontFace::Regular, 15), &larger);
    EXPECT_EQ(&GlyphAtlas::Table(FontFace::Bold, 14), &bold);
    EXPECT_EQ(GlyphAtlas::TableSearchCount(), searches + 1);
    regular.Quad(a);
    bold.Quad(a);
    // A frame fills the atlas past its reserve: its tables are searched for again, and within
    // that frame nothing starts over.
    FillTo(40, 0.8f);
    const std::uint64_t generation = GlyphAtlas::Generation();
    EXPECT_EQ(&GlyphAtlas::Table(FontFace::Bold, 14), &bold);
    EXPECT_GT(GlyphAtlas::TableSearchCount(), searches + 1);
    EXPECT_EQ(GlyphAtlas::Generation(), generation);
    EXPECT_TRUE(bold.Current());
    // The next frame's first table opens a fresh page, so the kept glyphs are not read as known.
    Step();
    EXPECT_EQ(&GlyphAtlas::Table(FontFace::Bold, 14), &bold);
    EXPECT_FALSE(bold.Current());  // asked before anything else of the atlas
    EXPECT_NE(GlyphAtlas::Generation(), generation);
    EXPECT_EQ(bold.Known(a), nullptr);
    EXPECT_TRUE(
        InPlace(*Font::Get(FontFace::Bold), {a, 14, GlyphAtlas::Glyph(FontFace::Bold, a, 14)}));
    // With the page fresh, the tables are kept again.
    const std::size_t fresh = GlyphAtlas::TableSearchCount();
    EXPECT_EQ(&GlyphAtlas::Table(FontFace::Regular, 15), &larger);
    EXPECT_EQ(&GlyphAtlas::Table(FontFace::Bold, 14), &bold);
    EXPECT_EQ(GlyphAtlas::TableSearchCount(), fresh);
}

}  // namespace

// A glyph larger than the whole atlas (a huge size) is drawn as nothing: it neither writes past
// the atlas nor starts it over, so the glyphs already there keep their places.
TEST_F(GlyphAtlasTest, AGlyphLargerThanTheAtlasIsDrawnAsNothingAndTheAtlasStays) {
    const Font* font = Font::Get(FontFace::Regular);
    if (!font) GTEST_SKIP() << "no font";
    const unsigned small = font->GlyphIndex(U'A'), huge = font->GlyphIndex(U'W');
    const Placed before{small, 30, GlyphAtlas::Glyph(FontFace::Regular, small, 30)};
    const std::uint64_t generation = GlyphAtlas::Generation();
    const AtlasGlyph& big = GlyphAtlas::Glyph(FontFace::Regular, huge, 2600);
    EXPECT_EQ(big.width, 0);
    EXPECT_EQ(big.height, 0);
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "too large for the glyph atlas"), 1);
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "glyph atlas full"), 0);
    EXPECT_EQ(GlyphAtlas::Generation(), generation);
    EXPECT_TRUE(InPlace(*font, before));
    // Asked again, it is the same empty entry, without a second warning.
    EXPECT_EQ(GlyphAtlas::Glyph(FontFace::Regular, huge, 2600).width, 0);
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "too large for the glyph atlas"), 1);
}

// A page holds and sends only the rows in use: a fresh one the solid corner's, then each glyph's
// rows with the empty row either side (which filtering at its edge reads). Everything below is
// empty, and a page opened afresh is empty again below its first rows.
TEST_F(GlyphAtlasTest, APageSendsOnlyTheRowsInUseAndIsEmptyBelowThem) {
    const Font* font = Font::Get(FontFace::Regular);
    if (!font) GTEST_SKIP() << "no font";
    Step();
    const auto emptyFrom = [](int row) {
        const std::uint8_t* p = GlyphAtlas::Pixels();
        const std::size_t size = static_cast<std::size_t>(GlyphAtlas::kSize) * GlyphAtlas::kSize;
        return std::all_of(p + static_cast<std::size_t>(row) * GlyphAtlas::kSize, p + size,
                           [](std::uint8_t b) { return b == 0; });
    };
    int first = -1, last = -1;
    GlyphAtlas::TakeDirtyRows(first, last);  // whatever the first frame drew
    const std::vector<Placed> few = FillTo(24, 0.0f);
    ASSERT_EQ(few.size(), 1u);
    const int y = static_cast<int>(few[0].at.uvTopLeft.y * GlyphAtlas::kSize + 0.5f);
    ASSERT_TRUE(GlyphAtlas::TakeDirtyRows(first, last));
    EXPECT_EQ(first, std::max(0, y - 1));
    EXPECT_EQ(last, y + few[0].at.height + 1);
    EXPECT_GE(GlyphAtlas::UsedRows(), last);
    EXPECT_LT(GlyphAtlas::UsedRows(), 200);
    EXPECT_TRUE(emptyFrom(GlyphAtlas::UsedRows()));
    EXPECT_FALSE(GlyphAtlas::TakeDirtyRows(first, last)) << "sent once";
    // A page filled far down, then a fresh one.
    FillTo(40, 0.8f);
    const int filled = GlyphAtlas::UsedRows();
    EXPECT_GT(filled, GlyphAtlas::kSize / 2);
    EXPECT_TRUE(emptyFrom(filled));
    Step();
    FillTo(30, 0.01f);
    EXPECT_LT(GlyphAtlas::UsedRows(), 200);
    EXPECT_TRUE(emptyFrom(GlyphAtlas::UsedRows()));
}

// A face is loaded once and then handed out as it is, until a reset lets the faces go: asked for
// after one, it is loaded again, not the face let go.
TEST_F(GlyphAtlasTest, AFaceAskedForAfterAResetIsLoadedAgain) {
    const Font* before = Font::Get(FontFace::Bold);
    if (!before) GTEST_SKIP() << "no font";
    EXPECT_EQ(Font::Get(FontFace::Bold), before);
    const std::string path = before->Path();
    engine::Reset::ResetAll();
    const Font* after = Font::Get(FontFace::Bold);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->Face(), FontFace::Bold);
    EXPECT_EQ(after->Path(), path);
    EXPECT_NE(after->GlyphIndex(U'A'), 0u);
    EXPECT_EQ(Font::Get(FontFace::Bold), after);
}

#pragma once

#include "platform/ui/Font.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

// A glyph's place in the atlas: its bitmap's size and offset from the pen (as GlyphBitmap),
// and the uv of its top left and bottom right texels.
struct AtlasGlyph {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    glm::vec2 uvTopLeft{0.0f};
    glm::vec2 uvBottomRight{0.0f};
};

// A glyph as a text's quads take it: its atlas entry with the sizes and offsets in floats,
// and whether it has no bitmap (a space's), so no quad.
struct GlyphQuad {
    float left = 0.0f;
    float top = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    glm::vec2 uvTopLeft{0.0f};
    glm::vec2 uvBottomRight{0.0f};
    bool empty = true;
};

// A glyph's four vertices as offsets from its pen on whole pixels: x and y to add to the pen's
// column and row, then u and v, bottom left first and clockwise, as a text's quads have them.
// Worked out once, when the table first meets the glyph, from the whole numbers of its bitmap:
// a pen on whole pixels plus these gives the same bits as adding the offsets one by one, since
// every sum of such whole numbers is exact.
struct GlyphCorners {
    alignas(16) std::array<std::array<float, 4>, 4> vertex;
};

// One face's glyphs at one pixel size, its first glyphs (Latin text's) kept by index without a
// hash: the atlas's entries, as GlyphAtlas::Glyph gives them. A text takes the table when its
// face or size changes and asks it for each glyph. Tables last as long as the program and
// forget their glyphs when the atlas starts over; taking one is what opens the fresh atlas
// page a new frame may need, so a text takes its tables again each time it makes its quads.
class GlyphTable {
public:
    static constexpr unsigned kDirect = 256;

    // Valid until the next call for a glyph past the table.
    const GlyphQuad& Quad(unsigned glyph) {
        if (const GlyphQuad* known = Known(glyph)) return *known;
        return Find(glyph);
    }
    // The glyph's quad when the table holds it already for the atlas as it is, or none.
    const GlyphQuad* Known(unsigned glyph) const {
        return glyph < kDirect && seen_ == *generation_ && marks_[glyph] != kUnknown
                   ? &quads_[glyph]
                   : nullptr;
    }
    // Whether the table's glyphs are of the atlas as it is: a loop over many glyphs asks once,
    // and then reads its first glyphs by index. Valid until the next call for a glyph the table
    // does not hold.
    bool Current() const { return seen_ == *generation_; }
    // A first glyph (under kDirect) of a current table: kUnknown for one not met yet, kBlank for
    // one without a bitmap, kMarks for one with, whose CornersOf hold.
    static constexpr std::uint8_t kUnknown = 0, kBlank = 1, kMarks = 2;
    std::uint8_t Mark(unsigned glyph) const { return marks_[glyph]; }
    const GlyphCorners& CornersOf(unsigned glyph) const { return corners_[glyph]; }

private:
    friend class GlyphAtlas;
    GlyphTable(FontFace face, int pixelSize, const std::uint64_t* generation, const bool* full)
        : generation_(generation), full_(full), face_(face), pixelSize_(pixelSize) {}
    const GlyphQuad& Find(unsigned glyph);

    // Glyphs of the atlas's generation `seen_`; once the atlas starts over they are forgotten.
    std::array<GlyphQuad, kDirect> quads_;
    std::array<GlyphCorners, kDirect> corners_;
    std::array<std::uint8_t, kDirect> marks_{};  // as Mark gives them
    GlyphQuad other_;                            // the last glyph asked for past the table
    std::uint64_t seen_ = 0;
    const std::uint64_t* generation_;  // the atlas's, as it is now
    const bool* full_;                 // whether the atlas waits for a frame to start it over
    FontFace face_;
    int pixelSize_;
};

// The coverage atlas of every glyph drawn so far, per face, glyph and pixel size, kept in memory
// (the renderer uploads the rows that changed). A corner of solid coverage serves plain quads.
// When the atlas fills up, the glyphs of the rest of that frame go into a reserve and the next
// frame opens a fresh page, so glyphs placed earlier in a frame keep their place.
class GlyphAtlas {
public:
    static constexpr int kSize = 2048;

    static const AtlasGlyph& Glyph(FontFace face, unsigned glyph, int pixelSize);
    // The table of a face's glyphs at a pixel size (see GlyphTable). Taking a table is what
    // starts a full page over as a frame begins; while the atlas is not full it changes nothing,
    // so the last two tables taken (a text's regular and bold, line by line) are given again
    // without a search.
    static GlyphTable& Table(FontFace face, int pixelSize);
    // How many times a table was searched for, not given from the last two.
    static std::size_t TableSearchCount();
    static glm::vec2 SolidUv();

    // kSize x kSize coverage bytes, row by row.
    static const std::uint8_t* Pixels();
    // The rows in use from the top ([0, UsedRows())); the rows below hold nothing drawn.
    static int UsedRows();
    // The rows written since the last call, as [first, last); false when none.
    static bool TakeDirtyRows(int& first, int& last);
    static std::size_t GlyphCount();
    // Changes whenever the atlas starts over (so the uv of quads made before are stale); it
    // never repeats within a run of the program.
    static std::uint64_t Generation();

private:
    static GlyphTable& FindTable(FontFace face, int pixelSize, std::uint64_t key);
};

}  // namespace engine

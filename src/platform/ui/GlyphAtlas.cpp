#include "platform/ui/GlyphAtlas.h"

#include "platform/Log.h"
#include "platform/Reset.h"
#include "platform/Time.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <unordered_map>

namespace engine {

namespace {

constexpr int kSolid = 4;  // the solid corner, in texels
constexpr int kPad = 1;    // empty texels around each glyph, so neighbours never bleed in
// Rows kept in reserve: once the shelves reach them the atlas is marked full, the rest of that
// frame's new glyphs still find room below, and the next frame opens a fresh page. So a page is
// never started over while a frame's quads still point into it.
constexpr int kReserveRows = GlyphAtlas::kSize / 4;

// A direct-mapped table in front of the glyph map: a text's glyphs are looked up one by one,
// mostly the same few. Entries point into the map, whose nodes stay put until it is cleared.
constexpr std::size_t kRecent = 1024;
struct Recent {
    std::uint64_t key = ~std::uint64_t{0};
    const AtlasGlyph* glyph = nullptr;
};

// Glyph tables of the usual pixel sizes are found by face and size in an array, the others in a
// map. They outlive every page of the atlas, so are kept apart from it.
constexpr int kTablePixels = 128;
struct Tables {
    std::array<std::unique_ptr<GlyphTable>, kFontFaceCount * kTablePixels> usual;
    std::unordered_map<std::uint64_t, std::unique_ptr<GlyphTable>> other;
};

// The tables taken last, the latest first, by face and size (TableKey). Tables are never
// destroyed, so these stay valid.
struct KeptTable {
    std::uint64_t key = ~std::uint64_t{0};  // no face and size: the first search fills it
    GlyphTable* table = nullptr;
};
std::array<KeptTable, 2> kept{};

std::uint64_t TableKey(FontFace face, int pixelSize) {
    return (static_cast<std::uint64_t>(face) << 32) | static_cast<std::uint32_t>(pixelSize);
}

struct FreeBytes {
    void operator()(std::uint8_t* p) const { std::free(p); }
};

struct Atlas {
    // Zeroed by the system page by page as rows are first written (calloc of a block this size
    // maps fresh pages): a page seldom fills, and what it never reaches costs no memory.
    std::unique_ptr<std::uint8_t[], FreeBytes> pixels;
    std::unordered_map<std::uint64_t, AtlasGlyph> glyphs;
    std::array<Recent, kRecent> recent{};
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
    int dirtyFirst = 0, dirtyLast = 0;
    std::uint64_t generation = 0;  // kept over resets: cached quads may outlive a test's world
    bool full = false;             // past the reserve mark: a fresh page at the next frame
    std::int64_t fullFrame = 0;
    Atlas() { Clear(); }
    void Clear() {
        ++generation;
        pixels.reset();
        pixels.reset(static_cast<std::uint8_t*>(
            std::calloc(static_cast<std::size_t>(GlyphAtlas::kSize) * GlyphAtlas::kSize, 1)));
        if (!pixels) throw std::bad_alloc();
        for (int y = 0; y < kSolid; ++y)
            for (int x = 0; x < kSolid; ++x)
                pixels[static_cast<std::size_t>(y * GlyphAtlas::kSize + x)] = 255;
        glyphs.clear();
        recent.fill(Recent{});
        shelfX = kSolid + kPad;
        shelfY = 0;
        shelfHeight = kSolid;
        // Only rows in use are sent: the rest of a fresh page is never read, whatever the
        // renderer's copy holds there.
        dirtyFirst = 0;
        dirtyLast = kSolid + kPad;
        full = false;
    }
    // The rows in use: every shelf so far and the empty row under the lowest.
    int UsedRows() const { return std::min(GlyphAtlas::kSize, shelfY + shelfHeight + kPad); }
    void MarkDirty(int first, int last) {
        if (dirtyFirst >= dirtyLast) {
            dirtyFirst = first;
            dirtyLast = last;
        } else {
            dirtyFirst = std::min(dirtyFirst, first);
            dirtyLast = std::max(dirtyLast, last);
        }
    }
    // Whether a bitmap of that size fits in the atlas at all, even empty.
    static bool Fits(int w, int h) {
        return w + kPad <= GlyphAtlas::kSize && h + kPad <= GlyphAtlas::kSize;
    }
    // A free spot of the given size; false when the atlas is full.
    bool Place(int w, int h, int& x, int& y) {
        if (!Fits(w, h)) return false;
        if (shelfX + w + kPad > GlyphAtlas::kSize) {
            shelfY += shelfHeight + kPad;
            shelfX = 0;
            shelfHeight = 0;
        }
        if (shelfY + h + kPad > GlyphAtlas::kSize) return false;
        x = shelfX;
        y = shelfY;
        shelfX += w + kPad;
        shelfHeight = std::max(shelfHeight, h);
        if (!full && y + h > GlyphAtlas::kSize - kReserveRows) {
            full = true;
            fullFrame = Time::FrameCount();
        }
        return true;
    }
};

std::size_t& TableSearches() {
    static std::size_t count = 0;
    return count;
}

inline Atlas& Raw() {
    static Atlas atlas;
    return atlas;
}

// The atlas as the current frame sees it: a page marked full in an earlier frame is replaced
// before anything of this frame reads it (quads check the generation before reusing theirs).
inline Atlas& A() {
    Atlas& a = Raw();
    if (a.full && Time::FrameCount() != a.fullFrame) a.Clear();
    return a;
}

std::uint64_t Key(FontFace face, unsigned glyph, int px) {
    return (static_cast<std::uint64_t>(face) << 56) |
           (static_cast<std::uint64_t>(px & 0xFFFF) << 32) | glyph;
}

}  // namespace

KORVANE_REGISTER_RESET(GlyphAtlas) {
    Raw().Clear();
}

const AtlasGlyph& GlyphAtlas::Glyph(FontFace face, unsigned glyph, int pixelSize) {
    Atlas& a = A();
    const std::uint64_t key = Key(face, glyph, pixelSize);
    Recent& slot = a.recent[(key ^ (key >> 29) ^ (key >> 47)) % kRecent];
    if (slot.key == key) return *slot.glyph;
    if (auto it = a.glyphs.find(key); it != a.glyphs.end()) {
        slot = Recent{key, &it->second};
        return it->second;
    }
    AtlasGlyph entry;
    const Font* font = Font::Get(face);
    if (font && pixelSize > 0) {
        const GlyphBitmap bm = font->Rasterize(glyph, pixelSize);
        int x = 0, y = 0;
        if (bm.width > 0 && bm.height > 0) {
            const bool fits = Atlas::Fits(bm.width, bm.height);
            bool placed = fits && a.Place(bm.width, bm.height, x, y);
            if (fits && !placed) {
                // One frame filled the whole reserve: only then does a page start over mid-frame.
                Log::Warning("glyph atlas full; starting it over");
                a.Clear();
                placed = a.Place(bm.width, bm.height, x, y);
            }
            if (!placed) {
                // Larger than the whole atlas: it is drawn as nothing, and the atlas stays.
                Log::Warning("glyph of " + std::to_string(pixelSize) +
                             " pixels is too large for the glyph atlas; it is not drawn");
                return a.glyphs.emplace(key, entry).first->second;
            }
            for (int row = 0; row < bm.height; ++row)
                std::copy_n(bm.coverage.begin() + static_cast<std::ptrdiff_t>(row) * bm.width,
                            bm.width,
                            a.pixels.get() + static_cast<std::ptrdiff_t>(y + row) * kSize + x);
            // With the empty rows either side, which filtering at the glyph's edge reads too.
            a.MarkDirty(std::max(0, y - kPad), std::min(kSize, y + bm.height + kPad));
            entry.width = bm.width;
            entry.height = bm.height;
            entry.uvTopLeft = {static_cast<float>(x) / kSize, static_cast<float>(y) / kSize};
            entry.uvBottomRight = {static_cast<float>(x + bm.width) / kSize,
                                   static_cast<float>(y + bm.height) / kSize};
        }
        entry.left = bm.left;
        entry.top = bm.top;
    }
    return a.glyphs.emplace(key, entry).first->second;
}

GlyphTable& GlyphAtlas::Table(FontFace face, int pixelSize) {
    // Taking a table is what starts a full page over as a frame begins; while the atlas is not
    // full it changes nothing, so the last two tables taken (a text's regular and bold, line by
    // line) are given again without a search.
    const std::uint64_t key = TableKey(face, pixelSize);
    for (const KeptTable& k : kept)
        if (k.key == key && !*k.table->full_) return *k.table;
    return FindTable(face, pixelSize, key);
}

// Out of line, so that the kept tables' way needs no frame.
[[gnu::noinline]] GlyphTable& GlyphAtlas::FindTable(FontFace face, int pixelSize,
                                                    std::uint64_t key) {
    const Atlas& a = A();
    static Tables tables;
    ++TableSearches();
    std::unique_ptr<GlyphTable>& table =
        pixelSize >= 0 && pixelSize < kTablePixels
            ? tables.usual[static_cast<std::size_t>(face) * kTablePixels +
                           static_cast<std::size_t>(pixelSize)]
            : tables.other[key];
    if (!table) table.reset(new GlyphTable(face, pixelSize, &a.generation, &a.full));
    if (kept[0].key != key) {
        kept[1] = kept[0];
        kept[0] = KeptTable{key, table.get()};
    }
    return *table;
}

std::size_t GlyphAtlas::TableSearchCount() {
    return TableSearches();
}

const GlyphQuad& GlyphTable::Find(unsigned glyph) {
    // The atlas may start over as it places the glyph: what it returns is of its new generation.
    const AtlasGlyph& found = GlyphAtlas::Glyph(face_, glyph, pixelSize_);
    if (seen_ != *generation_) {
        marks_.fill(kUnknown);
        seen_ = *generation_;
    }
    GlyphQuad& quad = glyph < kDirect ? quads_[glyph] : other_;
    quad.left = static_cast<float>(found.left);
    quad.top = static_cast<float>(found.top);
    quad.width = static_cast<float>(found.width);
    quad.height = static_cast<float>(found.height);
    quad.uvTopLeft = found.uvTopLeft;
    quad.uvBottomRight = found.uvBottomRight;
    quad.empty = found.width == 0 || found.height == 0;
    if (glyph < kDirect) {
        marks_[glyph] = quad.empty ? kBlank : kMarks;
        // As a quad's corners are written: x from the column, y from the row, then uv.
        const float x0 = quad.left, x1 = quad.left + quad.width;
        const float y1 = quad.top, y0 = quad.top - quad.height;
        const float u0 = quad.uvTopLeft.x, v0 = quad.uvTopLeft.y;
        const float u1 = quad.uvBottomRight.x, v1 = quad.uvBottomRight.y;
        corners_[glyph].vertex = {
            {{x0, y0, u0, v1}, {x0, y1, u0, v0}, {x1, y1, u1, v0}, {x1, y0, u1, v1}}};
    }
    return quad;
}

glm::vec2 GlyphAtlas::SolidUv() {
    return glm::vec2(kSolid * 0.5f / kSize);
}

const std::uint8_t* GlyphAtlas::Pixels() {
    return A().pixels.get();
}

int GlyphAtlas::UsedRows() {
    return A().UsedRows();
}

bool GlyphAtlas::TakeDirtyRows(int& first, int& last) {
    Atlas& a = A();
    if (a.dirtyFirst >= a.dirtyLast) return false;
    first = a.dirtyFirst;
    last = a.dirtyLast;
    a.dirtyFirst = a.dirtyLast = 0;
    return true;
}

std::size_t GlyphAtlas::GlyphCount() {
    return A().glyphs.size();
}

std::uint64_t GlyphAtlas::Generation() {
    return A().generation;
}

}  // namespace engine

#include "platform/ui/Text.h"

#include "platform/Object.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiMesh.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

namespace {

// RoundHalfAway for a value it takes in full (a magnitude under 2^23), without a branch on the
// fraction: a text's pens have every fraction, which a branch on it would mostly guess wrong.
// Half less one part in 2^25 is added away from zero and the sum cut to its whole part: the
// sum's own rounding carries exactly the fractions of a half or more over, so the result is
// the same for every such value (each was checked), +0 for what rounds to zero, in two
// conversions and an add.
inline float RoundInRange(float x) {
    const float nudged = x + std::copysign(0.49999997f, x);
    return static_cast<float>(static_cast<std::int32_t>(nudged));
}

// Upright glyphs' pens on screen, on whole pixels. On the screen's axes, as interface texts
// mostly are, the matrix's cross terms are zeros for a finite pen: a glyph's pixel column then
// follows from its pen's x alone, and its row from its line, worked out once per line.
class PixelPens {
public:
    PixelPens(const glm::mat4& m, glm::vec2 origin)
        : m_(&m),
          origin_(origin),
          scaleX_(m[0][0]),
          moveX_(m[3][0]),
          scaleY_(m[1][1]),
          moveY_(m[3][1]),
          onAxes_(m[0][1] == 0.0f && m[1][0] == 0.0f) {}

    // The pens of one line, on its baseline: a copy of what they need, so that it stays in
    // registers while vertices are written.
    class Line {
    public:
        // A glyph's box: lower left and upper right.
        std::array<glm::vec2, 2> Box(float penX, const GlyphQuad& quad) const {
            const glm::vec2 at = At(penX);
            const float x0 = at.x + quad.left;
            const float y1 = at.y + quad.top;
            return {glm::vec2(x0, y1 - quad.height), glm::vec2(x0 + quad.width, y1)};
        }
        // A pen's column on screen where the usual way gives it: on the axes, in the
        // rounding's range (which a finite pen gives, for which the sum holds). False
        // elsewhere, where Box works it out in full.
        bool Column(float penX, float& column) const {
            const float x = ScreenX(penX);
            if (!onAxes_ || !(std::abs(x) < 8388608.0f)) return false;
            column = RoundInRange(x);
            return true;
        }
        // A pen's x on screen on the axes, not yet on a whole pixel.
        float ScreenX(float penX) const { return scaleX_ * (originX_ + penX) + moveX_; }
        bool OnAxes() const { return onAxes_; }
        float Row() const { return rowY_; }

    private:
        friend class PixelPens;
        Line(const PixelPens& pens, float baseline)
            : m_(pens.m_),
              originX_(pens.origin_.x),
              scaleX_(pens.scaleX_),
              moveX_(pens.moveX_),
              y_(pens.origin_.y + baseline) {
            const RowAt row = RowOf(pens.scaleY_, pens.moveY_, y_, pens.onAxes_);
            rowY_ = row.y;
            onAxes_ = row.onAxes;
        }
        glm::vec2 At(float penX) const {
            float column = 0.0f;
            if (!Column(penX, column)) return Exact(*m_, {originX_ + penX, y_});
            return {column, rowY_};
        }

        const glm::mat4* m_;
        float originX_, scaleX_, moveX_;
        float y_;  // the baseline in the rectangle's parent's space
        float rowY_ = 0.0f;
        bool onAxes_ = false;
    };
    Line OnLine(float baseline) const { return Line(*this, baseline); }

private:
    struct RowAt {
        float y;
        bool onAxes;
    };

    // The rare ways are kept out of line, so that the usual one is short enough to inline.
    [[gnu::noinline]] static RowAt RowOf(float scale, float move, float y, bool onAxes) {
        return {RoundHalfAway(scale * y + move), onAxes && std::isfinite(y)};
    }
    // The matrix on a point of the plane: (m0 x + m1 y) + (m2 0 + m3).
    [[gnu::noinline]] static glm::vec2 Exact(const glm::mat4& m, glm::vec2 p) {
        return {RoundHalfAway(m[0][0] * p.x + m[1][0] * p.y + m[3][0]),
                RoundHalfAway(m[0][1] * p.x + m[1][1] * p.y + m[3][1])};
    }

    const glm::mat4* m_;
    glm::vec2 origin_;
    float scaleX_, moveX_, scaleY_, moveY_;
    bool onAxes_;
};

// A text's glyph colours as its vertices hold them: its own, a colour tag's and the shadow's
// under a glyph, faded as that glyph is. A text's glyphs mostly share one, so each is worked
// out once per change. `draw` gives a colour as drawn (the text's tint and alpha on it).
template <typename Draw>
class GlyphShades {
public:
    struct Shade {
        glm::vec4 color;
        std::array<std::uint8_t, 4> packed;
        bool shows;  // of some alpha
    };

    GlyphShades(UiMesh& mesh, Draw draw, glm::vec4 own, glm::vec4 shadow,
                const std::vector<glm::vec4>& tagColors)
        : mesh_(mesh), draw_(draw), tagColors_(tagColors), shadow_(shadow) {
        Set(base_, draw_(own));
    }

    const Shade& Of(const PlacedGlyph& g) {
        if (g.color == 0) return base_;
        if (g.color != tag_) {
            tag_ = g.color;
            Set(tagged_, draw_(tagColors_[g.color - 1]));
        }
        return tagged_;
    }
    const Shade& ShadowUnder(const Shade& shade) {
        if (shade.color.a != shadowFor_) {
            shadowFor_ = shade.color.a;
            Set(shadowUnder_, glm::vec4(glm::vec3(shadow_), shadow_.a * shadowFor_));
        }
        return shadowUnder_;
    }

private:
    void Set(Shade& shade, glm::vec4 color) {
        shade.color = color;
        shade.packed = mesh_.PackedColor(color);
        shade.shows = !(color.a <= 0.0f);
    }

    UiMesh& mesh_;
    Draw draw_;
    const std::vector<glm::vec4>& tagColors_;
    Shade base_{};
    std::uint32_t tag_ = 0;  // the tag colour's number `tagged_` is worked out for
    Shade tagged_{};
    glm::vec4 shadow_;
    float shadowFor_ = -1.0f;  // the glyphs' alpha the shadow's colour is worked out for
    Shade shadowUnder_{glm::vec4(0.0f), {}, false};
};

// How many bytes two texts have the same from their start, eight at a time while they last.
std::size_t SamePrefix(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t x = 0, y = 0;
        std::memcpy(&x, a.data() + i, 8);
        std::memcpy(&y, b.data() + i, 8);
        if (x != y) {
            if constexpr (std::endian::native == std::endian::little)
                return i + static_cast<std::size_t>(std::countr_zero(x ^ y) / 8);
            break;
        }
    }
    while (i < n && a[i] == b[i]) ++i;
    return i;
}

// Whether two values of floats hold the same bits: what follows from them the same way is the
// same. Word by word, in line: they are short, and a call to the library's compare costs more.
template <typename T>
bool SameBits(const T& a, const T& b) {
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) % 4 == 0);
    std::uint32_t differ = 0;
    for (std::size_t i = 0; i < sizeof(T); i += 4) {
        std::uint32_t x = 0, y = 0;
        std::memcpy(&x, reinterpret_cast<const char*>(&a) + i, 4);
        std::memcpy(&y, reinterpret_cast<const char*>(&b) + i, 4);
        differ |= x ^ y;
    }
    return differ == 0;
}

bool SameLook(const TextLineMarks::Look& a, const TextLineMarks::Look& b) {
    return a.font == b.font && a.sizeBits == b.sizeBits && SameBits(a.color, b.color);
}

// Whether a glyph leaves marks: not a space, a tab or a line end.
bool Drawn(const PlacedGlyph& g) {
    const char32_t c = g.character;
    return c > U' ' || (c != U' ' && c != U'\t' && c != U'\n');
}

// The glyph tables a text's glyphs come from, one per face and pixel size, taken as they change.
class TextTables {
public:
    explicit TextTables(float scale) : scale_(scale) {}
    const GlyphQuad& Quad(const PlacedGlyph& g) {
        if (!Holds(g)) Take(g);
        return table_->Quad(g.glyph);
    }
    // Whether a glyph is of the face and size of the table taken last, which is `Last`.
    bool Holds(const PlacedGlyph& g) const {
        return g.face == face_ && std::bit_cast<std::uint32_t>(g.size) == sizeBits_;
    }
    const GlyphTable* Last() const { return table_; }
    // The table of a glyph's face and size, taken if it is not the last.
    const GlyphTable& For(const PlacedGlyph& g) {
        if (!Holds(g)) Take(g);
        return *table_;
    }

private:
    void Take(const PlacedGlyph& g) {
        face_ = g.face;
        sizeBits_ = std::bit_cast<std::uint32_t>(g.size);
        const int px = static_cast<int>(RoundHalfAway(g.size * scale_));
        table_ = &GlyphAtlas::Table(g.face, px);
    }

    float scale_;
    GlyphTable* table_ = nullptr;
    // Face and size, the size by its bits; no face has all bits set, so the first glyph takes
    // its table.
    FontFace face_ = static_cast<FontFace>(-1);
    std::uint32_t sizeBits_ = 0;
};

// A glyph's four corners, bottom left first and clockwise, written straight into the mesh.
void PutCorners(UiVertex* q, glm::vec2 lo, glm::vec2 hi, const GlyphQuad& quad,
                std::array<std::uint8_t, 4> packed) {
    const float u0 = quad.uvTopLeft.x, v0 = quad.uvTopLeft.y;
    const float u1 = quad.uvBottomRight.x, v1 = quad.uvBottomRight.y;
    const auto corner = [&](UiVertex& c, float x, float y, float u, float v) {
        c.position.x = x;
        c.position.y = y;
        c.uv.x = u;
        c.uv.y = v;
        c.color = packed;
    };
    corner(q[0], lo.x, lo.y, u0, v1);
    corner(q[1], lo.x, hi.y, u0, v0);
    corner(q[2], hi.x, hi.y, u1, v0);
    corner(q[3], hi.x, lo.y, u1, v1);
}

// The same from a glyph's corners on a pen's column and row, each a whole number under 2^23:
// each vertex is its corner plus the pen, four lanes at a time.
inline void PutCorners(UiVertex* q, float column, float row, const GlyphCorners& corners,
                       std::array<std::uint8_t, 4> packed) {
    using Lanes = float __attribute__((vector_size(16)));
    static_assert(sizeof(UiVertex) == 20 && offsetof(UiVertex, uv) == 8 &&
                  offsetof(UiVertex, color) == 16);
    const Lanes pen = {column, row, 0.0f, 0.0f};
    const auto put = [&](std::size_t i) {
        Lanes at;
        std::memcpy(&at, corners.vertex[i].data(), sizeof at);
        at += pen;
        std::memcpy(static_cast<void*>(q + i), &at, sizeof at);
        q[i].color = packed;
    };
    // Written out: a loop of four is not unrolled at this optimisation level.
    put(0);
    put(1);
    put(2);
    put(3);
}

// What the glyphs of a stretch share: their table (face and size) and colour as drawn.
struct GlyphRun {
    const GlyphTable* table = nullptr;
    FontFace face = static_cast<FontFace>(-1);  // none: the first glyph starts a stretch
    std::uint32_t sizeBits = 0;
    std::uint32_t color = 0;
    std::array<std::uint8_t, 4> packed{};
    bool shows = false;
};

// The glyphs of a line from `g` on that share a stretch's table and colour, and that the table
// already holds, put on the screen's axes with nothing but sums: without a call in the loop,
// what it needs stays in registers. Returns the first glyph that needs more, or `end`.
template <bool kShadow>
const PlacedGlyph* PutStretch(const PlacedGlyph* g, const PlacedGlyph* end, const GlyphRun& run,
                              const PixelPens::Line& line, glm::vec2 shift, UiVertex*& q) {
    const GlyphTable* const table = run.table;
    const FontFace face = run.face;
    const std::uint32_t sizeBits = run.sizeBits, color = run.color;
    const std::array<std::uint8_t, 4> packed = run.packed;
    const bool shows = run.shows;
    const float row = line.Row();
    UiVertex* out = q;
    for (; g != end; ++g) {
        if (!Drawn(*g)) continue;
        if (g->face != face || std::bit_cast<std::uint32_t>(g->size) != sizeBits ||
            g->color != color)
            break;
        const GlyphQuad* const quad = table->Known(g->glyph);
        if (!quad) break;
        if (quad->empty || !shows) continue;
        float x = 0.0f;
        if (!line.Column(g->pen.x, x)) break;
        // The same sums as PixelPens::Line::Box, then the shadow's shift.
        const float x0 = x + quad->left;
        const float y1 = row + quad->top;
        glm::vec2 lo(x0, y1 - quad->height), hi(x0 + quad->width, y1);
        if constexpr (kShadow) {
            lo += shift;
            hi += shift;
        }
        PutCorners(out, lo, hi, *quad, packed);
        out += 4;
    }
    q = out;
    return g;
}

// Upright and unclipped, the usual case: the glyphs' vertices are written straight in, in one
// batch, every shadow first, line by line. Stretches of glyphs alike go the short way; the
// glyph that ends one (in another face, size or colour, new to its table, or far off) goes the
// whole way, and starts the next.
template <typename Shades>
void PutUpright(UiMesh& mesh, const TextLayoutResult& layout, const glm::mat4& m, glm::vec2 origin,
                float scale, Shades& shades, bool shadowed, glm::vec2 shadowShift) {
    UiVertex* const v = mesh.BeginQuads(layout.glyphs.size() * (shadowed ? 2 : 1));
    UiVertex* q = v;
    const PixelPens pens(m, origin);
    TextTables tables(scale);
    const auto put = [&](auto shadow) {
        constexpr bool kShadow = decltype(shadow)::value;
        GlyphRun run;  // each pass's colours are its own
        for (const TextLine& line : layout.lines) {
            const PixelPens::Line onLine = pens.OnLine(line.baseline);
            const PlacedGlyph* g = layout.glyphs.data() + line.firstGlyph;
            const PlacedGlyph* const end = g + line.glyphCount;
            for (; g != end; ++g) {
                if (onLine.OnAxes()) {
                    g = PutStretch<kShadow>(g, end, run, onLine, shadowShift, q);
                    if (g == end) break;
                }
                if (!Drawn(*g)) continue;
                const GlyphQuad& quad = tables.Quad(*g);
                const auto& glyphShade = shades.Of(*g);
                run.table = tables.Last();
                run.face = g->face;
                run.sizeBits = std::bit_cast<std::uint32_t>(g->size);
                run.color = g->color;
                run.shows = glyphShade.shows;
                run.packed = kShadow ? shades.ShadowUnder(glyphShade).packed : glyphShade.packed;
                if (quad.empty || !glyphShade.shows) continue;
                auto [lo, hi] = onLine.Box(g->pen.x, quad);
                if constexpr (kShadow) {
                    lo += shadowShift;
                    hi += shadowShift;
                }
                PutCorners(q, lo, hi, quad, run.packed);
                q += 4;
            }
        }
    };
    if (shadowed) put(std::true_type{});
    put(std::false_type{});
    mesh.EndQuads(static_cast<std::size_t>(q - v) / 4, nullptr, UiShade::Coverage, true);
}

// A font's ASCII advances at a size, each scaled as the layout scales it (the same product
// and quotient, so the same bits), for the few face and size pairs met last: a flat table the
// one-line writer reads in place of a product and a quotient per character.
const float* ScaledAdvances(const Font& font, const Font::AsciiMetrics& ascii, float size) {
    struct Scaled {
        const Font* font = nullptr;
        const Font::AsciiMetrics* ascii = nullptr;
        FontFace face = FontFace::Regular;
        std::uint32_t sizeBits = 0;
        std::array<float, 128> advance{};
    };
    static thread_local std::array<Scaled, 4> cache;
    static thread_local std::size_t next = 0;
    const std::uint32_t sizeBits = std::bit_cast<std::uint32_t>(size);
    for (const Scaled& e : cache)
        if (e.font == &font && e.ascii == &ascii && e.face == font.Face() && e.sizeBits == sizeBits)
            return e.advance.data();
    Scaled& e = cache[next];
    next = (next + 1) % cache.size();
    e.font = &font;
    e.ascii = &ascii;
    e.face = font.Face();
    e.sizeBits = sizeBits;
    for (std::size_t c = 0; c < e.advance.size(); ++c)
        e.advance[c] = ascii.advance[c] * size / ascii.unitsPerEm;
    return e.advance.data();
}

// Where the one-line writer stands on its line: the pen, the line's width and its inked width so
// far, the character before, whether the line still fits, and the next quad's room.
struct LineState {
    float penX, lineWidth, inkWidth;
    char32_t before;
    bool oneLine;
    UiVertex* q;
};

// What a run's characters share as the one-line writer puts them.
struct RunGlyphs {
    const Font::AsciiMetrics& ascii;
    const float* advances;
    const GlyphTable* table;  // none until the run's first glyph has taken it
    float size, noKern, limit;
};

// The characters of a run from `k` on (none the line's first) that are ASCII of the run's font,
// that its table already holds, and that go the short way on screen: the same sums as the
// writer's, without a call in the loop, so that the pen and the widths stay in registers.
// Returns the first character that needs more, or the run's end.
// Put in line: it runs for each run of a text, often of a few characters, where a call's set-up
// and the state's trip through memory would cost about as much as its glyphs.
[[gnu::always_inline]] inline std::size_t PutKnownGlyphs(std::string_view text, std::size_t k,
                                                         const RunGlyphs& run,
                                                         const PixelPens::Line& line,
                                                         std::array<std::uint8_t, 4> packed,
                                                         bool shows, LineState& state) {
    // What the table holds is asked once: nothing in the loop changes the atlas. The glyphs are
    // put from their corners (GlyphCorners), which give the sums' bits on a row of a whole
    // number in their range; the rest goes the writer's way, as do glyphs that do not show.
    const GlyphTable* const table = run.table;
    const float row = line.Row();
    if (!table || !table->Current() || !shows || !line.OnAxes() || !(std::abs(row) < 8388608.0f))
        return k;
    const Font::AsciiMetrics& ascii = run.ascii;
    const float size = run.size, unitsPerEm = ascii.unitsPerEm;
    if (!(run.noKern == 0.0f) || std::signbit(run.noKern)) return k;
    const float* const advances = run.advances;
    float penX = state.penX, lineWidth = state.lineWidth, inkWidth = state.inkWidth;
    // The widest the line has been inked to: past the limit, it does not fit (the same test
    // as the writer's on each glyph, taken once at the end).
    float widest = -std::numeric_limits<float>::infinity();
    char32_t before = state.before;
    UiVertex* q = state.q;
    const auto* const first = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char* p = first + k;
    const unsigned char* const end = first + text.size();
    for (; p != end; ++p) {
        const unsigned c = *p;
        const std::uint8_t kind = ascii.kind[c];
        if (kind == Font::AsciiMetrics::kNoGlyph) break;
        const bool space = kind == Font::AsciiMetrics::kSpace;
        std::uint8_t mark = GlyphTable::kBlank;
        unsigned glyph = 0;
        if (!space) {
            glyph = ascii.glyph[c];
            if (glyph >= GlyphTable::kDirect) break;
            mark = table->Mark(glyph);
            if (mark == GlyphTable::kUnknown) break;
        }
        // Most characters kern with none after them: their pairs' bits are not read. A pair
        // that does not kern adds +0, which leaves the pen and the step as they are (neither is
        // ever -0: both are sums of advances, which are not).
        const float advance = advances[c];
        float pen = penX, step = advance;
        if (ascii.kernsBefore[before]) {
            if (const std::int32_t units = ascii.KerningOf(before, c); units != 0) {
                const float kern = static_cast<float>(units) * size / unitsPerEm;
                pen = penX + kern;
                step = kern + advance;
            }
        }
        const bool draws = mark == GlyphTable::kMarks;
        float column = 0.0f;
        if (draws) {
            const float x = line.ScreenX(pen);
            if (!(std::abs(x) < 8388608.0f)) break;
            column = RoundInRange(x);
        }
        penX = pen + advance;
        lineWidth += step;
        if (!space) {
            inkWidth = lineWidth;
            widest = std::max(widest, lineWidth);
        }
        before = c;
        if (!draws) continue;
        PutCorners(q, column, row, table->CornersOf(glyph), packed);
        q += 4;
    }
    const bool fits = !(widest > run.limit);
    state = {penX, lineWidth, inkWidth, before, state.oneLine && fits, q};
    return static_cast<std::size_t>(p - first);
}

// A text of one line read and put in one pass, for the quads alone: the runs straight to
// vertices, with no glyph list between. It takes the usual text: upright and unclipped, without
// a shadow, every character ASCII of its run's font, on one line that starts at the left. Each
// sum is the layout's and PutUpright's, in the same order, so the quads are the same to the bit.
// It works out the line's height from its runs' fonts before it starts, and learns whether the
// line fits only at its end: anything else, or a line that turns out not to fit or to start
// elsewhere, writes nothing and returns false, for the whole way.
// The runs may be pieces of the markup itself (TextPiece), which draw as the runs they make up.
// Given `marks`, it notes there what its quads followed from (see TextLineMarks); where the
// marks hold for the quads the mesh has of the text's last build, its first `carried` runs (which
// kept their bytes and style since those quads were made) are carried over from them while
// they are drawn as then, and the writer goes on from where it stood after them.
template <typename Run, typename Draw>
bool PutOneLine(UiMesh& mesh, const std::vector<Run>& runs, const TextLayoutSettings& settings,
                const glm::mat4& m, glm::vec2 origin, float scale, Draw draw, glm::vec4 own,
                TextLineMarks* marks = nullptr, std::size_t carried = 0,
                TextLineMarks::DrawnAs drawnAs = {}) {
    const Font* const fallback = Font::Get(FontFace::Regular);
    if (!fallback || settings.truncate) return false;
    // The runs' fonts, and the line's height and ascent, as the layout measures them.
    struct RunFont {
        const Font* font;
        const Font::AsciiMetrics* ascii;
        float size;
    };
    static thread_local std::vector<RunFont> fonts;
    fonts.clear();
    std::array<const Font*, kFontFaceCount> byFace{};  // each face looked up once
    std::size_t length = 0;
    float lineHeight = 0.0f, lineAscent = 0.0f;
    const Font* measured = nullptr;
    float measuredSize = 0.0f;
    for (const Run& run : runs) {
        const FontFace face = TextLayout::FaceFor(run.style);
        const Font*& faceFont = byFace[static_cast<std::size_t>(face)];
        if (!faceFont) {
            faceFont = Font::Get(face);
            if (!faceFont) faceFont = fallback;
        }
        const Font* const font = faceFont;
        const float size = run.style.size;
        // A size of no sign or no number kerns unlike one that is positive and finite.
        if (!(size > 0.0f) || !std::isfinite(size)) return false;
        const Font::AsciiMetrics& ascii = font->Ascii();
        fonts.push_back({font, &ascii, size});
        length += run.text.size();
        if (run.text.empty() || (font == measured && size == measuredSize)) continue;
        measured = font;
        measuredSize = size;
        // As LineHeight and Ascender give them, from the metrics at hand.
        lineHeight = std::max(lineHeight, ascii.heightUnits * size / ascii.unitsPerEm);
        lineAscent = std::max(lineAscent, ascii.ascenderUnits * size / ascii.unitsPerEm);
    }
    if (length == 0) return false;
    Font::Get(FontFace::Icons);  // loaded with the first layout, as the layout does
    // The line's place, as the layout's placement gives it.
    const float blockHeight = 0.0f + lineHeight * 1.0f;
    const float fromTop =
        (settings.extent.y - blockHeight) * AnchorFractionFromTop(settings.alignment);
    const float cursor = 0.0f;
    const float baseline = settings.extent.y - fromTop - cursor - lineAscent;
    const float limit =
        settings.wrap ? settings.extent.x + 1e-3f : std::numeric_limits<float>::infinity();

    // The atlas as this frame sees it (a full page started over before any glyph is read).
    const std::uint64_t atlas = marks ? GlyphAtlas::Generation() : 0;
    const UiMesh::Earlier earlier = mesh.EarlierQuads();
    if (marks) {
        // `carried` is none unless the marks held for the text's last quads.
        if (carried > 0 &&
            !(earlier.vertices && earlier.quads == marks->quads && marks->atlas == atlas &&
              SameBits(marks->world, m) && SameBits(marks->origin, origin) &&
              SameBits(marks->baseline, baseline) && SameBits(marks->limit, limit) &&
              SameBits(marks->scale, scale) && SameBits(marks->drawnAs.tint, drawnAs.tint) &&
              SameBits(marks->drawnAs.alpha, drawnAs.alpha)))
            carried = 0;
        carried =
            std::min({carried, marks->runs.empty() ? 0 : marks->runs.size() - 1, runs.size()});
        marks->valid = false;
        marks->runs.resize(runs.size() + 1);
    } else {
        carried = 0;
    }
    bool carrying = carried > 0;

    UiVertex* const v = mesh.BeginQuads(length);
    const PixelPens pens(m, origin);
    const PixelPens::Line line = pens.OnLine(baseline);
    TextTables tables(scale);
    struct RunShade {
        bool set = false;
        glm::vec4 from{0.0f}, color{0.0f};
        std::array<std::uint8_t, 4> packed{};
    };
    RunShade ownShade, tagShade;
    bool first = true;
    LineState state{0.0f, 0.0f, 0.0f, 0, true, v};
    float& penX = state.penX;
    float& lineWidth = state.lineWidth;
    float& inkWidth = state.inkWidth;
    char32_t& before = state.before;
    bool& oneLine = state.oneLine;
    UiVertex*& q = state.q;
    const Font* beforeFont = nullptr;
    float beforeSize = 0.0f;
    const float* advances = nullptr;
    const Font* advancesFont = nullptr;
    float advancesSize = 0.0f;
    const auto at = [&] {
        return TextLineMarks::At{beforeFont, static_cast<std::uint32_t>((q - v) / 4),
                                 penX,       lineWidth,
                                 inkWidth,   before,
                                 beforeSize, oneLine,
                                 first};
    };
    // The runs before `r` carried over: their quads copied, and the writer where it stood after.
    const auto carry = [&](std::size_t r) {
        carrying = false;
        if (r == 0) return;
        const TextLineMarks::At& after = marks->runs[r].at;
        std::memcpy(static_cast<void*>(v), earlier.vertices, after.quads * 4 * sizeof(UiVertex));
        q = v + after.quads * 4;
        penX = after.penX;
        lineWidth = after.lineWidth;
        inkWidth = after.inkWidth;
        before = after.before;
        oneLine = after.oneLine;
        first = after.first;
        beforeFont = after.beforeFont;
        beforeSize = after.beforeSize;
    };
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const Run& run = runs[r];
        const RunFont& f = fonts[r];
        const Font::AsciiMetrics& ascii = *f.ascii;
        const float size = f.size, unitsPerEm = ascii.unitsPerEm;
        const float noKern = 0.0f * size / unitsPerEm;
        const glm::vec4 tagged = run.style.color ? *run.style.color : own;
        // A run carried over needs nothing more: what follows it starts from the marks.
        if (marks) {
            const TextLineMarks::Look look{tagged, f.font, std::bit_cast<std::uint32_t>(size)};
            if (carrying) {
                if (r < carried && SameLook(marks->runs[r].look, look)) continue;
                carry(r);
            }
            marks->runs[r] = {at(), look};
        }
        // Runs mostly take turns in the text's own colour and one tag's: each is worked out
        // once, and again only for another tag's.
        RunShade& shade = run.style.color ? tagShade : ownShade;
        if (!shade.set || tagged != shade.from) {
            shade.from = tagged;
            shade.color = draw(tagged);
            shade.packed = mesh.PackedColor(shade.color);
            shade.set = true;
        }
        const std::array<std::uint8_t, 4> packed = shade.packed;
        const bool shows = !(shade.color.a <= 0.0f);
        // A run in the font and size of the one before reads its advances again (the table's
        // cache may drop a face's advances after others, so only those of the run just read).
        if (!advances || f.font != advancesFont || size != advancesSize) {
            advances = ScaledAdvances(*f.font, ascii, size);
            advancesFont = f.font;
            advancesSize = size;
        }
        PlacedGlyph g;
        g.face = f.font->Face();
        g.size = size;
        // The run's table, taken before its first glyph so that the glyph goes the short way
        // too (the atlas starts a frame's page over before any text's quads, whichever takes
        // a table first).
        const GlyphTable* table = run.text.empty() ? nullptr : &tables.For(g);
        // After a character of another font or size the pair does not kern: the kerning
        // table's row of a line end, all zeros.
        if (!first && (beforeFont != f.font || beforeSize != size)) before = U'\n';
        const std::size_t count = run.text.size();
        for (std::size_t k = 0; k < count; ++k) {
            if (!first) {
                k = PutKnownGlyphs(run.text, k, {ascii, advances, table, size, noKern, limit}, line,
                                   packed, shows, state);
                if (k == count) break;
            }
            const auto c = static_cast<unsigned char>(run.text[k]);
            // The glyph record is filled only for a glyph new to its table.
            const unsigned glyph = c < 128 ? ascii.glyph[c] : 0;
            if (glyph == 0) {
                mesh.EndQuads(0, nullptr, UiShade::Coverage, true);
                return false;
            }
            const float advance = advances[c];
            const bool space = c == ' ' || c == '\t';
            float pen = penX;
            if (first) {
                penX += advance;
                lineWidth += advance;
                first = false;
            } else {
                const std::int32_t units = ascii.KerningOf(before, c);
                const float kern =
                    units == 0 ? noKern : static_cast<float>(units) * size / unitsPerEm;
                penX += kern;
                pen = penX;
                penX += advance;
                const float w = kern + advance;
                if (!space && lineWidth + w > limit) oneLine = false;
                lineWidth += w;
            }
            if (!space) inkWidth = lineWidth;
            before = c;
            if (space) continue;  // drawn as nothing
            const GlyphQuad* quad = table ? table->Known(glyph) : nullptr;
            if (!quad) {
                g.pen.x = pen;
                g.glyph = glyph;
                g.character = c;
                quad = &tables.Quad(g);
                table = tables.Last();
            }
            if (quad->empty || !shows) continue;
            // The same sums as PixelPens::Line::Box, the short way where it holds.
            float column = 0.0f;
            if (line.Column(pen, column)) {
                const float x0 = column + quad->left;
                const float y1 = line.Row() + quad->top;
                PutCorners(q, glm::vec2(x0, y1 - quad->height), glm::vec2(x0 + quad->width, y1),
                           *quad, packed);
            } else {
                const auto [lo, hi] = line.Box(pen, *quad);
                PutCorners(q, lo, hi, *quad, packed);
            }
            q += 4;
        }
        if (!run.text.empty()) {
            beforeFont = f.font;
            beforeSize = size;
        }
    }
    if (carrying) carry(runs.size());
    const float x = (settings.extent.x - inkWidth) * AnchorFractionX(settings.alignment);
    if (!oneLine || !(x == 0.0f && !std::signbit(x))) {
        mesh.EndQuads(0, nullptr, UiShade::Coverage, true);
        return false;
    }
    if (marks) {
        marks->runs.back().at = at();
        marks->quads = marks->runs.back().at.quads;
        marks->world = m;
        marks->origin = origin;
        marks->baseline = baseline;
        marks->limit = limit;
        marks->scale = scale;
        marks->drawnAs = drawnAs;
        marks->atlas = atlas;
        // Glyphs new to a full atlas may have started it over: then the quads are stale at once.
        marks->valid = GlyphAtlas::Generation() == atlas;
    }
    mesh.EndQuads(static_cast<std::size_t>(q - v) / 4, nullptr, UiShade::Coverage, true);
    return true;
}

}  // namespace

void Text::Changed() {
    runsValid_ = false;
    layoutValid_ = false;
    widthValid_ = false;
    MarkChanged();
    SizeMayChange();
}

void Text::SizeMayChange() {
    if (!widthGiven_ && !heightGiven_) return;
    const std::uint64_t round = UiSystem::MeasureRound();
    if (measureRound_ == round) return;
    measureRound_ = round;
    UiSystem::MeasureBeforeLayout(*this);
}

void Text::SetText(std::string_view text) {
    const std::size_t same = SamePrefix(text_, text);
    if (same == text.size() && same == text_.size()) return;
    samePieces_ = std::min(samePieces_, same);
    text_.assign(text);
    Changed();
}

void Text::SetFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    Changed();
}

void Text::SetFontStyle(Style style) {
    if (style == style_) return;
    style_ = style;
    Changed();
}

void Text::SetAlignment(TextAnchor a) {
    if (a == alignment_) return;
    alignment_ = a;
    layoutValid_ = false;
    MarkChanged();
    SizeMayChange();
}

void Text::SetWrap(bool on) {
    if (on == wrap_) return;
    wrap_ = on;
    layoutValid_ = false;
    MarkChanged();
    SizeMayChange();
}

void Text::SetTruncate(bool on) {
    if (on == truncate_) return;
    truncate_ = on;
    layoutValid_ = false;
    MarkChanged();
    SizeMayChange();
}

void Text::SetLineSpacing(float spacing) {
    if (spacing == lineSpacing_) return;
    lineSpacing_ = spacing;
    layoutValid_ = false;
    MarkChanged();
    SizeMayChange();
}

void Text::SetRichText(bool on) {
    if (on == rich_) return;
    rich_ = on;
    Changed();
}

void Text::SetShadow(glm::vec4 color, glm::vec2 offset) {
    if (color == shadowColor_ && offset == shadowOffset_) return;
    shadowColor_ = color;
    shadowOffset_ = offset;
    MarkChanged();
}

TextStyle Text::BaseStyle() const {
    TextStyle base;
    base.size = fontSize_;
    base.bold = style_ == Style::Bold || style_ == Style::BoldItalic;
    base.italic = style_ == Style::Italic || style_ == Style::BoldItalic;
    return base;
}

const std::vector<TextRun>& Text::Runs() const {
    if (!runsValid_) {
        RichText::Parse(text_, BaseStyle(), rich_, runs_);
        runsValid_ = true;
    }
    return runs_;
}

TextLayoutSettings Text::Settings(glm::vec2 extent) const {
    TextLayoutSettings s;
    s.base.size = fontSize_;
    s.alignment = alignment_;
    s.wrap = wrap_;
    s.truncate = truncate_;
    s.lineSpacing = lineSpacing_;
    s.extent = extent;
    return s;
}

std::string Text::ShownText() const {
    std::string out;
    for (const TextRun& r : Runs()) out += r.text;
    return out;
}

const TextLayoutResult& Text::Layout() const {
    const RectTransform* rect = Rect();
    return LayoutIn(rect ? rect->Size() : glm::vec2(0.0f));
}

const TextLayoutResult& Text::LayoutIn(glm::vec2 extent) const {
    if (!layoutValid_ || extent != layoutExtent_) {
        TextLayout::Build(Runs(), Settings(extent), layout_);
        layoutExtent_ = extent;
        layoutValid_ = true;
    }
    return layout_;
}

const std::vector<TextRun>& Text::RunsForQuads() const {
    // Made for the quads alone, the runs are worked in a list shared by every text, which stays
    // in the cache from one text to the next; the text keeps them only when asked for them.
    if (runsValid_) return runs_;
    static thread_local std::vector<TextRun> runs;
    RichText::Parse(text_, BaseStyle(), rich_, runs);
    return runs;
}

const TextLayoutResult& Text::LayoutForQuads(glm::vec2 extent,
                                             const std::vector<TextRun>& runs) const {
    if (KeepsLayoutFor(extent)) return layout_;
    // The same for the layout.
    static thread_local TextLayoutResult layout;
    TextLayout::Build(runs, Settings(extent), layout);
    return layout;
}

float Text::PreferredWidth() const {
    if (!widthValid_) {
        TextLayoutSettings s = Settings({0.0f, 0.0f});
        s.wrap = false;
        // Only its size is wanted: laid out in a list shared by every text.
        static thread_local TextLayoutResult measure;
        TextLayout::Build(Runs(), s, measure);
        preferredWidth_ = measure.size.x;
        widthValid_ = true;
    }
    widthGiven_ = true;
    givenWidth_ = preferredWidth_;
    return preferredWidth_;
}

float Text::PreferredHeight() const {
    heightGiven_ = true;
    givenHeight_ = Layout().size.y;
    return givenHeight_;
}

bool Text::MeasuredSizeHolds() const {
    bool holds = true;
    if (widthGiven_) {
        const float was = givenWidth_;
        holds = PreferredWidth() == was;
    }
    if (heightGiven_) {
        const float was = givenHeight_;
        holds = PreferredHeight() == was && holds;
    }
    return holds;
}

void Text::Populate(UiMesh& mesh, float alpha) const {
    const RectTransform* rect = Rect();
    if (!rect || text_.empty()) return;
    const UiRect local = rect->LocalRect();
    Put(mesh, alpha, GetTransform().WorldMatrix(), local);
}

void Text::PopulatePlaced(UiMesh& mesh, float alpha, const glm::mat4& world,
                          const UiRect& localRect) const {
    if (!Rect() || text_.empty()) return;
    Put(mesh, alpha, world, localRect);
}

void Text::Put(UiMesh& mesh, float alpha, const glm::mat4& m, const UiRect& local) const {
    const float scale = glm::length(glm::vec3(m[1]));
    // Glyphs are drawn at their size in pixels and put on whole pixels, unless the text is
    // turned, where they follow the rectangle's axes.
    const bool aligned =
        std::abs(m[0][1]) < 1e-5f && std::abs(m[1][0]) < 1e-5f && m[0][0] > 0.0f && m[1][1] > 0.0f;
    const auto draw = [this, alpha](glm::vec4 c) { return DrawColor(c, alpha); };
    const bool shadowed = shadowColor_.a > 0.0f;
    // The marks are of the quads made last, which these replace: they hold again only where
    // these are made the one-line way from the pieces.
    const bool marksHeld = marks_.valid;
    marks_.valid = false;
    // A changed text's quads, the usual way: read and put in one pass, without a layout between,
    // from the kept runs or else from the markup's pieces in place.
    if (aligned && !shadowed && !mesh.Clip() && !KeepsLayoutFor(local.Size())) {
        const TextLayoutSettings settings = Settings(local.Size());
        if (runsValid_) {
            if (PutOneLine(mesh, runs_, settings, m, local.Min(), scale, draw, Color())) return;
        } else {
            const bool ascii =
                RichText::ParseAscii(text_, BaseStyle(), rich_, pieces_, samePieces_);
            samePieces_ = text_.size();
            // In the toolkit's build, the quads the text had there carry over its first pieces
            // while the marks of those quads hold.
            TextLineMarks* const marks = mesh.EarlierQuads().graphic == this ? &marks_ : nullptr;
            if (ascii &&
                PutOneLine(mesh, pieces_.pieces, settings, m, local.Min(), scale, draw, Color(),
                           marks, marksHeld ? pieces_.unchanged : 0, {Tint(), alpha}))
                return;
        }
    }
    const std::vector<TextRun>& runs = RunsForQuads();
    const TextLayoutResult& layout = LayoutForQuads(local.Size(), runs);
    GlyphShades shades(mesh, draw, Color(), shadowColor_, layout.tagColors);
    // The shadow's offset on screen: whole pixels for upright text, along the axes otherwise.
    const glm::vec2 shadowShift = !shadowed ? glm::vec2(0.0f)
                                  : aligned ? glm::vec2(RoundHalfAway(shadowOffset_.x * m[0][0]),
                                                        RoundHalfAway(shadowOffset_.y * m[1][1]))
                                            : glm::vec2(m * glm::vec4(shadowOffset_, 0.0f, 0.0f));
    if (aligned && !mesh.Clip()) {
        PutUpright(mesh, layout, m, local.Min(), scale, shades, shadowed, shadowShift);
        return;
    }
    PixelPens pens(m, local.Min());
    TextTables tables(scale);
    const auto add = [&](bool shadow) {
        for (const TextLine& line : layout.lines) {
            const PixelPens::Line onLine = pens.OnLine(line.baseline);
            for (std::size_t k = 0; k < line.glyphCount; ++k) {
                const PlacedGlyph& g = layout.glyphs[line.firstGlyph + k];
                if (!Drawn(g)) continue;
                const GlyphQuad& quad = tables.Quad(g);
                if (quad.empty) continue;
                std::array<glm::vec2, 4> corners;
                if (aligned) {
                    const auto [lo, hi] = onLine.Box(g.pen.x, quad);
                    corners = {lo, glm::vec2(lo.x, hi.y), hi, glm::vec2(hi.x, lo.y)};
                } else {
                    const glm::vec2 penLocal = local.Min() + g.pen;
                    const float inv = scale > 0.0f ? 1.0f / scale : 0.0f;
                    const float x0 = quad.left * inv;
                    const float y1 = quad.top * inv;
                    const float x1 = x0 + quad.width * inv;
                    const float y0 = y1 - quad.height * inv;
                    const auto at = [&](float x, float y) {
                        return glm::vec2(m * glm::vec4(penLocal + glm::vec2(x, y), 0.0f, 1.0f));
                    };
                    corners = {at(x0, y0), at(x0, y1), at(x1, y1), at(x1, y0)};
                }
                const auto& glyphShade = shades.Of(g);
                glm::vec4 color = glyphShade.color;
                if (shadow) {
                    if (color.a <= 0.0f) continue;
                    color = shades.ShadowUnder(glyphShade).color;
                    for (glm::vec2& c : corners) c += shadowShift;
                }
                const glm::vec2 tl = quad.uvTopLeft, br = quad.uvBottomRight;
                mesh.AddQuad(corners, {glm::vec2(tl.x, br.y), tl, glm::vec2(br.x, tl.y), br}, color,
                             nullptr, UiShade::Coverage, aligned);
            }
        }
    };
    if (shadowed) add(true);
    add(false);
}

}  // namespace engine

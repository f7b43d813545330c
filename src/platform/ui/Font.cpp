/*
 * Finds font files through fontconfig, opens them with FreeType and answers glyph, advance,
 * kerning and bitmap queries for them. A face is loaded on first request and kept in a registry,
 * whose raw pointers are mirrored in the static table that Font::Get reads inline. Layout queries
 * work in design units and fill caches on the way, while Rasterize sets a pixel size on the same
 * FreeType face and copies the coverage out. The FreeType library has to outlive every face, and
 * the mirrored pointers have to be dropped whenever the registry frees its fonts.
 */
#include "platform/ui/Font.h"

#include "platform/Log.h"
#include "platform/Reset.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

// A null ft means FreeType did not start; Load tests for it before opening a face.
struct Library {
    FT_Library ft = nullptr;
    Library() {
        if (FT_Init_FreeType(&ft) != 0) ft = nullptr;
    }
    ~Library() {
        if (ft) FT_Done_FreeType(ft);
    }
};

// The library is declared first, so that the faces are released before it at program end.
struct Registry {
    Library lib;
    std::array<std::unique_ptr<Font>, 5> fonts;
    // Set before the first load and kept after a failed one, so a missing font is searched for and
    // logged once, not on each request.
    std::array<bool, 5> tried{};
};

// Built on first use, so code running during static initialisation can already reach it.
Registry& R() {
    static Registry r;
    return r;
}

Library& Lib() {
    return R().lib;
}

// pattern goes to fontconfig, while family is what the opened file must report as its own name.
// fallbackPath is tried when the pattern leads to no acceptable file.
struct FaceSpec {
    const char* pattern;
    const char* family;
    bool italic;
    const char* fallbackPath;
};

FaceSpec SpecOf(FontFace face) {
    switch (face) {
        case FontFace::Regular:
            return {"DejaVu Sans:style=Book", "DejaVu Sans", false,
                    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
        case FontFace::Bold:
            return {"DejaVu Sans:style=Bold", "DejaVu Sans", false,
                    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
        case FontFace::Italic:
            return {"DejaVu Sans:style=Oblique", "DejaVu Sans", true,
                    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf"};
        case FontFace::BoldItalic:
            return {"DejaVu Sans:style=Bold Oblique", "DejaVu Sans", true,
                    "/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf"};
        case FontFace::Icons:
            return {"FontAwesome", "FontAwesome", false,
                    "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf"};
    }
    // Reached only by a value outside the enum; the empty path is one that Load's open step
    // refuses.
    return {"DejaVu Sans", "DejaVu Sans", false, ""};
}

}  // namespace

struct FontRegistryReset {
    static void ForgetLoaded() { Font::loaded_ = {}; }
};

// Get returns the pointers in loaded_ unchecked, so they are cleared together with the fonts they
// point to. Clearing tried as well lets the next request load each face again.
KORVANE_REGISTER_RESET(Font) {
    FontRegistryReset::ForgetLoaded();
    for (auto& f : R().fonts) f.reset();
    R().tried = {};
}

// Owns the FreeType face and the look-up caches. The caches are mutable because const queries fill
// them, so even const calls on one font must not run at the same time.
struct Font::Impl {
    FT_Face face = nullptr;
    bool oblique = false;  // slanted when drawn: the style has no file of its own
    // Looked up once each: advances by glyph index, glyph indices (Latin-1 in a table), kerning
    // pairs; a text laid out again asks the same ones over and over.
    static constexpr int kUnknown = std::numeric_limits<int>::min();
    // Differs from 0, since 0 is a real answer (the face lacks the character) and is worth
    // remembering too.
    static constexpr unsigned kNoGlyph = std::numeric_limits<unsigned>::max();
    mutable std::vector<int> advances;
    mutable std::array<unsigned, 256> latin;
    mutable std::unordered_map<char32_t, unsigned> glyphs;
    mutable std::unordered_map<std::uint64_t, int> kerning;
    // Pairs of the first glyphs (Latin text's) in a table, made on the first such pair.
    static constexpr unsigned kPairTable = 256;
    static constexpr std::int16_t kUnknownPair = std::numeric_limits<std::int16_t>::min();
    mutable std::vector<std::int16_t> pairs;
    Impl() { latin.fill(kNoGlyph); }
    ~Impl() {
        if (face) FT_Done_Face(face);
    }
};

Font::Font(FontFace face, std::string path, std::unique_ptr<Impl> impl)
    : face_(face), path_(std::move(path)), impl_(std::move(impl)) {}

// Defined here because unique_ptr needs the complete Impl to destroy it, and the header only
// declares that type.
Font::~Font() = default;

// Returns an empty string on any failure. The path fontconfig hands out belongs to the match
// pattern, so it is copied into the string before that pattern is destroyed.
std::string Font::Match(const std::string& pattern) {
    if (!FcInit()) return "";
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (!pat) return "";
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    std::string file;
    if (match) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
            file = reinterpret_cast<const char*>(path);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    return file;
}

// Until it returns, impl owns whichever face was opened, so an early return frees it.
std::unique_ptr<Font> Font::Load(FontFace face) {
    const FaceSpec wanted = SpecOf(face);
    if (!Lib().ft) {
        Log::Error("FreeType could not start; interface texts are not drawn");
        return nullptr;
    }
    // Fontconfig answers with its nearest font when the family is missing; only the asked
    // family is taken, then the usual Debian path, then (for a style) the regular face.
    std::string path = Match(wanted.pattern);
    auto impl = std::make_unique<Impl>();
    // Changes impl and path only on success. The family check turns away the substitute fontconfig
    // offers for a missing family, and a face turned away is released at once.
    const auto open = [&](const std::string& p) {
        if (p.empty() || !std::filesystem::exists(p)) return false;
        FT_Face f = nullptr;
        if (FT_New_Face(Lib().ft, p.c_str(), 0, &f) != 0) return false;
        if (!f->family_name || std::string(f->family_name) != wanted.family) {
            FT_Done_Face(f);
            return false;
        }
        impl->face = f;
        path = p;
        return true;
    };
    if (!open(path) && !open(wanted.fallbackPath)) {
        if (face == FontFace::Icons || face == FontFace::Regular) {
            Log::Error(std::string("font not found: ") + wanted.family);
            return nullptr;
        }
        // BoldItalic falls back to Bold, so it keeps its weight; Bold and Italic fall back to
        // Regular. Icons and Regular have nothing to stand in for them and have already returned.
        const FontFace plain = (face == FontFace::BoldItalic) ? FontFace::Bold : FontFace::Regular;
        if (!open(Match(SpecOf(plain).pattern)) && !open(SpecOf(plain).fallbackPath))
            return nullptr;
    }
    // wanted still describes the style first asked for, so an Italic request that ended up with
    // the upright Regular file is slanted in Rasterize. A file that is itself oblique carries the
    // italic flag and is left as it is.
    impl->oblique = wanted.italic && !(impl->face->style_flags & FT_STYLE_FLAG_ITALIC);
    // GlyphIndex passes Unicode code points straight to FreeType, which looks them up in the
    // selected charmap.
    FT_Select_Charmap(impl->face, FT_ENCODING_UNICODE);
    return std::unique_ptr<Font>(new Font(face, path, std::move(impl)));
}

// Get comes here whenever loaded_ holds null, which for a face that failed to load means on each
// request; tried then makes the call a cheap null answer.
const Font* Font::GetOrLoad(FontFace face) {
    const auto i = static_cast<std::size_t>(face);
    Registry& r = R();
    if (!r.tried[i]) {
        r.tried[i] = true;
        r.fonts[i] = Load(face);
    }
    loaded_[i] = r.fonts[i].get();
    return loaded_[i];
}

// Characters below 256 use the fixed table and the others the map. Misses are stored as glyph 0 in
// both, so an absent character is not looked up again.
unsigned Font::GlyphIndex(char32_t c) const {
    if (c < impl_->latin.size()) {
        unsigned& g = impl_->latin[c];
        if (g == Impl::kNoGlyph) g = FT_Get_Char_Index(impl_->face, static_cast<FT_ULong>(c));
        return g;
    }
    auto it = impl_->glyphs.find(c);
    if (it != impl_->glyphs.end()) return it->second;
    const unsigned g = FT_Get_Char_Index(impl_->face, static_cast<FT_ULong>(c));
    impl_->glyphs.emplace(c, g);
    return g;
}

float Font::Advance(unsigned glyph, float size) const {
    auto& advances = impl_->advances;
    // The first call sizes the table for the whole face; an index past the face's glyph count
    // still gets a slot of its own.
    if (glyph >= advances.size()) {
        const auto glyphs = static_cast<std::size_t>(std::max<FT_Long>(0, impl_->face->num_glyphs));
        advances.resize(std::max<std::size_t>(glyphs, glyph + 1), Impl::kUnknown);
    }
    int& adv = advances[glyph];
    if (adv == Impl::kUnknown) {
        FT_Fixed a = 0;
        if (FT_Get_Advance(impl_->face, glyph, FT_LOAD_NO_SCALE, &a) != 0) a = 0;
        adv = static_cast<int>(a);
    }
    // An advance of 1229 units in a face of 2048 units per em gives 1229 * 16 / 2048, about 9.6,
    // at size 16.
    return static_cast<float>(adv) * size / static_cast<float>(impl_->face->units_per_EM);
}

float Font::Kerning(unsigned left, unsigned right, float size) const {
    return static_cast<float>(KerningUnits(left, right)) * size /
           static_cast<float>(impl_->face->units_per_EM);
}

// Gives the kerning in design units, 0 when the face has no kerning or either glyph is the missing
// one. Pairs with both indices below 256 use the flat table (left 3, right 5 is entry 3 * 256 + 5
// = 773); the rest use a map keyed by left in the high 32 bits and right in the low ones.
int Font::KerningUnits(unsigned left, unsigned right) const {
    if (!FT_HAS_KERNING(impl_->face) || left == 0 || right == 0) return 0;
    const auto lookUp = [&] {
        FT_Vector k{0, 0};
        if (FT_Get_Kerning(impl_->face, left, right, FT_KERNING_UNSCALED, &k) != 0) k.x = 0;
        return static_cast<int>(k.x);
    };
    if (left < Impl::kPairTable && right < Impl::kPairTable) {
        auto& pairs = impl_->pairs;
        if (pairs.empty()) pairs.assign(Impl::kPairTable * Impl::kPairTable, Impl::kUnknownPair);
        std::int16_t& pair = pairs[left * Impl::kPairTable + right];
        if (pair == Impl::kUnknownPair) {
            // The lowest 16-bit value counts as one the table cannot hold, because there it means
            // not looked up yet.
            const int k = lookUp();
            // A value the table cannot hold (never in the interface's fonts) is asked each time.
            if (k <= Impl::kUnknownPair || k > std::numeric_limits<std::int16_t>::max()) return k;
            pair = static_cast<std::int16_t>(k);
        }
        return pair;
    }
    const std::uint64_t key = (static_cast<std::uint64_t>(left) << 32) | right;
    auto it = impl_->kerning.find(key);
    if (it == impl_->kerning.end()) it = impl_->kerning.emplace(key, lookUp()).first;
    return it->second;
}

// Fills the table once per font, using the same cached look-ups as the single calls so that both
// give the same numbers. Entries of kind from 128 up keep their initial 0, which is kNoGlyph.
const Font::AsciiMetrics& Font::LookUpAscii() const {
    ascii_ = std::make_unique<AsciiMetrics>();
    AsciiMetrics& ascii = *ascii_;
    ascii.unitsPerEm = static_cast<float>(impl_->face->units_per_EM);
    ascii.ascenderUnits = static_cast<float>(impl_->face->ascender);
    ascii.heightUnits = static_cast<float>(impl_->face->height);
    for (char32_t c = 0; c < 128; ++c) {
        const bool lineEnd = c == U'\n' || c == U'\r';
        const unsigned g = lineEnd ? 0 : GlyphIndex(c == U'\t' ? U' ' : c);
        ascii.glyph[c] = g;
        // The glyph test comes first, so a space the face lacks counts as no glyph rather than as
        // a space.
        ascii.kind[c] = g == 0                    ? AsciiMetrics::kNoGlyph
                        : c == U' ' || c == U'\t' ? AsciiMetrics::kSpace
                                                  : AsciiMetrics::kInk;
        // At the em size the advance comes back as the font's whole units, exactly.
        ascii.advance[c] = Advance(g, ascii.unitsPerEm);
    }
    ascii.kerning.resize(128 * 128);
    for (std::size_t l = 0; l < 128; ++l)
        for (std::size_t r = 0; r < 128; ++r) {
            const int units = KerningUnits(ascii.glyph[l], ascii.glyph[r]);
            ascii.kerning[l * 128 + r] = units;
            if (units == 0) continue;
            // For A (65) before V (86) this is word 65 * 2 + 1 = 131, bit 86 - 64 = 22, matching
            // how KerningOf reads it.
            ascii.kerns[l * 2 + r / 64] |= std::uint64_t{1} << (r % 64);
            ascii.kernsBefore[l] = true;
        }
    return ascii;
}

float Font::Ascender(float size) const {
    return static_cast<float>(impl_->face->ascender) * size /
           static_cast<float>(impl_->face->units_per_EM);
}

float Font::Descender(float size) const {
    return static_cast<float>(impl_->face->descender) * size /
           static_cast<float>(impl_->face->units_per_EM);
}

// A height of 2384 units in a face of 2048 units per em gives 18.625 at size 16.
float Font::LineHeight(float size) const {
    return static_cast<float>(impl_->face->height) * size /
           static_cast<float>(impl_->face->units_per_EM);
}

// Only the ratio of line height to ascender matters, so both are taken at size 1. With a ratio of
// 1.2, a side of 20 gives 20 * 1.2 * 0.8 = 19.2, rounded to 19. A face without a positive ascender
// uses the side itself, which avoids dividing by zero.
int Font::IconPixelSize(float side) const {
    const float ascender = Ascender(1.0f);
    if (ascender <= 0.0f) return static_cast<int>(std::lround(side));
    return static_cast<int>(std::lround(side * LineHeight(1.0f) / ascender * 0.8f));
}

// Any failure returns an empty bitmap of width and height 0. The pixel size set here stays on the
// shared face, but advances and kerning are read unscaled and do not depend on it.
GlyphBitmap Font::Rasterize(unsigned glyph, int pixelSize) const {
    GlyphBitmap out;
    FT_Face f = impl_->face;
    if (pixelSize <= 0 || FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(pixelSize)) != 0)
        return out;
    if (impl_->oblique) {
        // The entries are 16.16 fixed point: 0x366A / 65536 is about 0.213, so a point 100 pixels
        // above the baseline moves about 21 to the right and the baseline itself stays put.
        FT_Matrix shear{0x10000, 0x0366A, 0, 0x10000};  // about 12 degrees
        FT_Set_Transform(f, &shear, nullptr);
    } else {
        FT_Set_Transform(f, nullptr, nullptr);
    }
    if (FT_Load_Glyph(f, glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return out;
    // This bitmap belongs to the face's glyph slot and is overwritten by the next glyph loaded, so
    // its pixels are copied out.
    const FT_Bitmap& bm = f->glyph->bitmap;
    // The copy below takes one byte per pixel, which holds for the gray mode only.
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY) return out;
    out.width = static_cast<int>(bm.width);
    out.height = static_cast<int>(bm.rows);
    out.left = f->glyph->bitmap_left;
    out.top = f->glyph->bitmap_top;
    out.coverage.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    for (int y = 0; y < out.height; ++y) {
        // Rows in FreeType's buffer are pitch bytes apart, which can be more than the width;
        // coverage is packed without gaps.
        const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
        std::copy(row, row + out.width,
                  out.coverage.begin() + static_cast<std::ptrdiff_t>(y) * out.width);
    }
    return out;
}

}  // namespace engine

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The faces the interface draws with: DejaVu Sans in four styles, and the icon font.
enum class FontFace { Regular, Bold, Italic, BoldItalic, Icons };
inline constexpr std::size_t kFontFaceCount = 5;

// A glyph drawn at a pixel size: coverage rows from the top, and the offset of its top left
// pixel from the pen position on the baseline (left to the right, top upwards).
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    std::vector<std::uint8_t> coverage;
};

// A font face loaded through FreeType, found through fontconfig. Layout metrics come from the
// font's design units scaled linearly to the size, so they do not depend on the pixel size a
// glyph is drawn at: a text measures the same in headless tests and on screen at any scale.
class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The loaded face, or none when no font file can be found (reported once in the log).
    // Inline once loaded: texts ask for their faces several times each.
    static const Font* Get(FontFace face) {
        if (const Font* loaded = loaded_[static_cast<std::size_t>(face)]) return loaded;
        return GetOrLoad(face);
    }
    // The file fontconfig chooses for a pattern such as "DejaVu Sans:style=Bold", or "".
    static std::string Match(const std::string& pattern);

    FontFace Face() const { return face_; }
    const std::string& Path() const { return path_; }
    // Glyph 0 (the font's missing-glyph box) when the face has no glyph for the character.
    unsigned GlyphIndex(char32_t c) const;
    bool HasGlyph(char32_t c) const { return GlyphIndex(c) != 0; }

    // Metrics at a size in interface units (the em height).
    float Advance(unsigned glyph, float size) const;
    float Kerning(unsigned left, unsigned right, float size) const;

    // The ASCII characters' glyphs, advances and kerning in design units, all looked up on the
    // first call, so that a layout reads them without a call per character. A tab is measured
    // as a space, as layouts draw it; line ends have glyph 0, as a layout handles them itself.
    // Units become a size as in the calls above: units * size / unitsPerEm.
    struct AsciiMetrics {
        std::array<unsigned, 128> glyph{};
        // What a byte is to a text's glyphs: kNoGlyph for one of no glyph here (a line end, a
        // character the face lacks, or a byte past ASCII), kSpace for a space or tab, which
        // draw as nothing, kInk for the others. One look-up, where a loop over a text's bytes
        // would otherwise test each for all three.
        static constexpr std::uint8_t kNoGlyph = 0, kSpace = 1, kInk = 2;
        std::array<std::uint8_t, 256> kind{};
        std::array<float, 128> advance{};
        std::vector<std::int32_t> kerning;  // [left * 128 + right]
        // Which pairs kern at all, a bit per pair (word left * 2 + right / 64, bit right % 64):
        // most pairs do not, and these 2 KB stay in the cache where the table's 64 KB do not.
        std::array<std::uint64_t, 256> kerns{};
        // Whether a character kerns with any after it: most kern with none, which this tells
        // without the pair's bit.
        std::array<bool, 128> kernsBefore{};
        std::int32_t KerningOf(unsigned left, unsigned right) const {
            const std::uint64_t word = kerns[left * 2 + right / 64];
            return (word >> (right % 64)) & 1u ? kerning[left * 128 + right] : 0;
        }
        float unitsPerEm = 1.0f;
        // The face's ascender and line height in design units, as Ascender and LineHeight
        // scale them: units * size / unitsPerEm gives the same bits as those calls.
        float ascenderUnits = 0.0f;
        float heightUnits = 0.0f;
    };
    const AsciiMetrics& Ascii() const { return ascii_ ? *ascii_ : LookUpAscii(); }
    float Ascender(float size) const;
    float Descender(float size) const;  // negative: below the baseline
    float LineHeight(float size) const;
    // The pixel size at which this face's glyphs fill a square of `side` pixels (for the icon
    // font, whose glyphs fill about its ascender).
    int IconPixelSize(float side) const;

    GlyphBitmap Rasterize(unsigned glyph, int pixelSize) const;

private:
    friend struct FontRegistryReset;  // forgets the faces loaded when the registry lets them go
    struct Impl;
    Font(FontFace face, std::string path, std::unique_ptr<Impl> impl);
    int KerningUnits(unsigned left, unsigned right) const;
    const AsciiMetrics& LookUpAscii() const;
    static std::unique_ptr<Font> Load(FontFace face);
    static const Font* GetOrLoad(FontFace face);

    // The faces loaded, as the registry holds them (emptied when it lets them go).
    static inline std::array<const Font*, kFontFaceCount> loaded_{};

    FontFace face_;
    std::string path_;
    std::unique_ptr<Impl> impl_;
    mutable std::unique_ptr<AsciiMetrics> ascii_;  // looked up on the first call
};

}  // namespace engine

#pragma once

#include "platform/ui/Font.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextAnchor.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct TextLayoutSettings {
    TextStyle base;  // the text's own size and style; its colour stays unset
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;       // break lines at spaces (or inside a word longer than a line)
    bool truncate = false;  // drop lines that do not fit the height
    float lineSpacing = 1.0f;
    glm::vec2 extent{0.0f};  // the rectangle's size
};

// One glyph in place: its pen position on the baseline, in interface units from the
// rectangle's lower left corner. Its colour tag's colour is kept in the result, by number
// (TextLayoutResult::ColorOf), which keeps the glyphs small: a layout writes and reads every one.
struct PlacedGlyph {
    FontFace face = FontFace::Regular;
    unsigned glyph = 0;
    float size = 0.0f;
    glm::vec2 pen{0.0f};
    float advance = 0.0f;
    std::uint32_t color = 0;  // 0: the text's own colour; n: the result's tagColors[n - 1]
    // The code point position in the shown text: 32 bits keep the glyph at 36 bytes, where a
    // word of 64 would pad it to 48, and every layout writes and reads each glyph.
    std::uint32_t index = 0;
    char32_t character = 0;
};

struct TextLine {
    std::size_t firstGlyph = 0;
    std::size_t glyphCount = 0;
    float width = 0.0f;     // without trailing spaces
    float height = 0.0f;    // the tallest size's line height
    float baseline = 0.0f;  // in the rectangle's space
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;   // the visible lines only
    std::vector<TextLine> lines;       // the visible lines only
    std::vector<glm::vec4> tagColors;  // the colour tags' colours, as the glyphs number them
    glm::vec2 size{0.0f};              // widest line and height of every line, truncated or not
    std::size_t lineCount = 0;         // every line, truncated or not

    // A glyph's colour from a colour tag, or none.
    std::optional<glm::vec4> ColorOf(const PlacedGlyph& g) const {
        if (g.color == 0) return std::nullopt;
        return tagColors[g.color - 1];
    }
};

// Lays out styled runs in a rectangle with the fonts' linear metrics.
class TextLayout {
public:
    static TextLayoutResult Build(const std::vector<TextRun>& runs,
                                  const TextLayoutSettings& settings);
    // The same into a result kept from an earlier layout, reusing its storage.
    static void Build(const std::vector<TextRun>& runs, const TextLayoutSettings& settings,
                      TextLayoutResult& result);
    // The face a style draws with.
    static FontFace FaceFor(const TextStyle& style);
};

}  // namespace engine

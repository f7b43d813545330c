#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cstdint>

namespace engine {

namespace {

// A character with its glyph and advance; its style is its run's.
struct Ch {
    char32_t c = 0;
    unsigned glyph = 0;
    float advance = 0.0f;
    float kern = 0.0f;  // added before the glyph when it follows its neighbour on a line
    const Font* font = nullptr;
    std::uint32_t run = 0;
};

// A run's drawing style, looked up once for all its characters.
struct RunFace {
    float size = 0.0f;
    const std::optional<glm::vec4>* color = nullptr;
};

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\u3000';
}

struct Span {
    std::size_t first, last;  // [first, last) into the characters
};

}  // namespace

FontFace TextLayout::FaceFor(const TextStyle& style) {
    if (style.bold && style.italic) return FontFace::BoldItalic;
    if (style.bold) return FontFace::Bold;
    if (style.italic) return FontFace::Italic;
    return FontFace::Regular;
}

TextLayoutResult TextLayout::Build(const std::vector<TextRun>& runs,
                                   const TextLayoutSettings& settings) {
    TextLayoutResult result;
    Build(runs, settings, result);
    return result;
}

void TextLayout::Build(const std::vector<TextRun>& runs, const TextLayoutSettings& settings,
                       TextLayoutResult& result) {
    // The glyphs' list keeps its length until the placement below, which overwrites it.
    result.lines.clear();
    result.size = glm::vec2(0.0f);
    result.lineCount = 0;
    const Font* fallback = Font::Get(FontFace::Regular);
    if (!fallback) {
        result.glyphs.clear();
        return;
    }
    const Font* icons = Font::Get(FontFace::Icons);

    // Characters with their fonts and advances.
    std::size_t length = 0;
    for (const TextRun& run : runs) length += run.text.size();
    // Working lists kept between layouts, so that laying out a text allocates only its result.
    // The characters' list only grows: each layout writes every field of the ones it uses.
    static thread_local std::vector<Ch> chars;
    static thread_local std::vector<Span> spans;
    static thread_local std::vector<RunFace> faces;
    if (chars.size() < length) chars.resize(length);
    std::size_t count = 0;
    spans.clear();
    faces.clear();
    faces.reserve(runs.size());
    // A text without line ends that fits its width (or is not wrapped) is one line as it is,
    // with no breaking pass, and its metrics are taken as it is read.
    bool plainLine = true;
    float lineWidth = 0.0f;
    float inkWidth = 0.0f;  // up to the last character that is not a space
    float lineHeight = 0.0f, lineAscent = 0.0f;
    const Font* measured = nullptr;  // a line is mostly of one font and size
    float measuredSize = 0.0f;
    // The character before, which kerns with the next one of the same font and size.
    bool havePrev = false;
    char32_t prevC = 0;
    unsigned prevGlyph = 0;
    const Font* prevFont = nullptr;
    float prevSize = 0.0f;
    for (const TextRun& run : runs) {
        const Font* font = Font::Get(FaceFor(run.style));
        if (!font) font = fallback;
        const auto runIndex = static_cast<std::uint32_t>(faces.size());
        faces.push_back(RunFace{run.style.size, &run.style.color});
        const float size = run.style.size;
        const Font::AsciiMetrics& ascii = font->Ascii();
        for (char32_t c : run.text) {
            Ch& ch = chars[count++];
            ch.c = c;
            ch.font = font;
            ch.run = runIndex;
            ch.kern = 0.0f;
            if (c == U'\n' || c == U'\r') {
                ch.glyph = 0;
                ch.advance = 0.0f;
                plainLine = false;
                havePrev = true;
                prevC = c;
                prevGlyph = 0;
                prevFont = font;
                prevSize = size;
                continue;
            }
            const bool kerns = havePrev && prevSize == size;
            if (c < 128 && ascii.glyph[c] != 0) {
                // The same sums as the calls below, from the font's table.
                ch.glyph = ascii.glyph[c];
                ch.advance = ascii.advance[c] * size / ascii.unitsPerEm;
                if (kerns && prevFont == font && prevGlyph != 0) {
                    ch.kern = prevC < 128 ? static_cast<float>(ascii.kerning[prevC * 128 + c]) *
                                                size / ascii.unitsPerEm
                                          : font->Kerning(prevGlyph, ch.glyph, size);
                }
            } else {
                ch.glyph = font->GlyphIndex(c == U'\t' ? U' ' : c);
                // Icons written into a text come from the icon font.
                if (ch.glyph == 0 && icons && icons->HasGlyph(c)) {
                    ch.font = icons;
                    ch.glyph = icons->GlyphIndex(c);
                }
                ch.advance = ch.font->Advance(ch.glyph, size);
                if (kerns && prevFont == ch.font)
                    ch.kern = ch.font->Kerning(prevGlyph, ch.glyph, size);
            }
            // The same sum and test as the line breaking below makes on a text of one line.
            const float w = (havePrev ? ch.kern : 0.0f) + ch.advance;
            if (settings.wrap && havePrev && !IsSpace(c) &&
                lineWidth + w > settings.extent.x + 1e-3f)
                plainLine = false;
            lineWidth += w;
            if (!IsSpace(c)) inkWidth = lineWidth;
            if (ch.font != measured || size != measuredSize) {
                measured = ch.font;
                measuredSize = size;
                lineHeight = std::max(lineHeight, measured->LineHeight(size));
                lineAscent = std::max(lineAscent, measured->Ascender(size));
            }
            havePrev = true;
            prevC = c;
            prevGlyph = ch.glyph;
            prevFont = ch.font;
            prevSize = size;
        }
    }

    // Line breaking.
    const float maxWidth = settings.extent.x;
    std::size_t start = 0;
    std::size_t lastSpace = std::string::npos;
    float width = 0.0f;
    const auto widthOf = [&](std::size_t a, std::size_t b) {
        float w = 0.0f;
        for (std::size_t k = a; k < b; ++k) w += (k > a ? chars[k].kern : 0.0f) + chars[k].advance;
        return w;
    };
    for (std::size_t i = 0; i < count && !plainLine; ++i) {
        const Ch& ch = chars[i];
        if (ch.c == U'\r') continue;
        if (ch.c == U'\n') {
            spans.push_back({start, i});
            start = i + 1;
            lastSpace = std::string::npos;
            width = 0.0f;
            continue;
        }
        const float w = (i > start ? ch.kern : 0.0f) + ch.advance;
        if (settings.wrap && i > start && !IsSpace(ch.c) && width + w > maxWidth + 1e-3f) {
            if (lastSpace != std::string::npos && lastSpace >= start) {
                spans.push_back({start, lastSpace});
                start = lastSpace + 1;
            } else {
                spans.push_back({start, i});
                start = i;
            }
            lastSpace = std::string::npos;
            width = widthOf(start, i);
        }
        if (IsSpace(ch.c)) lastSpace = i;
        width += (i > start ? ch.kern : 0.0f) + ch.advance;
    }
    spans.push_back({start, count});

    // Line metrics, from the top.
    struct Metrics {
        float width, height, ascent;
    };
    static thread_local std::vector<Metrics> metrics;
    metrics.clear();
    if (plainLine && count > 0) {
        // Measured as it was read.
        metrics.push_back({inkWidth, lineHeight, lineAscent});
    } else {
        for (const Span& s : spans) {
            Metrics m{0.0f, 0.0f, 0.0f};
            std::size_t end = s.last;
            while (end > s.first && (IsSpace(chars[end - 1].c) || chars[end - 1].c == U'\r')) --end;
            m.width = widthOf(s.first, end);
            bool any = false;
            const Font* font = nullptr;
            float fontSize = 0.0f;
            for (std::size_t k = s.first; k < s.last; ++k) {
                if (chars[k].c == U'\r') continue;
                any = true;
                const float size = faces[chars[k].run].size;
                if (chars[k].font == font && size == fontSize) continue;
                font = chars[k].font;
                fontSize = size;
                m.height = std::max(m.height, font->LineHeight(fontSize));
                m.ascent = std::max(m.ascent, font->Ascender(fontSize));
            }
            if (!any) {
                m.height = fallback->LineHeight(settings.base.size);
                m.ascent = fallback->Ascender(settings.base.size);
            }
            metrics.push_back(m);
        }
    }
    const auto heightOf = [&](std::size_t count) {
        float h = 0.0f;
        for (std::size_t k = 0; k < count; ++k)
            h += metrics[k].height * (k + 1 < count ? settings.lineSpacing : 1.0f);
        return h;
    };
    float widest = 0.0f;
    for (const Metrics& m : metrics) widest = std::max(widest, m.width);
    result.size = {widest, heightOf(metrics.size())};
    result.lineCount = metrics.size();

    std::size_t visible = metrics.size();
    if (settings.truncate) {
        visible = 0;
        while (visible < metrics.size() && heightOf(visible + 1) <= settings.extent.y + 1e-3f)
            ++visible;
    }

    // Placement.
    const float blockHeight = heightOf(visible);
    const float fromTop =
        (settings.extent.y - blockHeight) * AnchorFractionFromTop(settings.alignment);
    const float alignX = AnchorFractionX(settings.alignment);
    float cursor = 0.0f;
    if (result.glyphs.size() < count) result.glyphs.resize(count);
    std::size_t placed = 0;
    for (std::size_t l = 0; l < spans.size(); ++l) {
        const Span& s = spans[l];
        const Metrics& m = metrics[l];
        if (l < visible) {
            TextLine line;
            line.firstGlyph = placed;
            line.width = m.width;
            line.height = m.height;
            line.baseline = settings.extent.y - fromTop - cursor - m.ascent;
            float x = (settings.extent.x - m.width) * alignX;
            for (std::size_t k = s.first; k < s.last; ++k) {
                const Ch& ch = chars[k];
                if (ch.c == U'\r') continue;
                if (k > s.first) x += ch.kern;
                const RunFace& f = faces[ch.run];
                PlacedGlyph& g = result.glyphs[placed++];
                g.face = ch.font->Face();
                g.glyph = ch.glyph;
                g.size = f.size;
                g.pen = {x, line.baseline};
                g.advance = ch.advance;
                g.color = *f.color;
                g.index = k;
                g.character = ch.c;
                x += ch.advance;
            }
            line.glyphCount = placed - line.firstGlyph;
            result.lines.push_back(line);
            cursor += m.height * settings.lineSpacing;
        }
    }
    result.glyphs.resize(placed);
}

}  // namespace engine

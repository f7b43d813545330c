#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cstdint>

namespace engine {

namespace {

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\u3000';
}

struct Span {
    std::size_t first, last;  // [first, last) into the characters
};

struct Metrics {
    float width, height, ascent;
};

// The runs read into the result's glyph list, one glyph per character (line ends too), before
// lines are known. Until it is placed, a glyph's pen x holds its kerning with the character
// before it, which counts only where the two share a line.
struct Reading {
    std::size_t count = 0;
    // A text without line ends that fits its width (or is not wrapped) is one line as it is,
    // with no breaking pass, and its metrics are taken as it is read.
    bool oneLine = true;
    Metrics line{0.0f, 0.0f, 0.0f};
};

Reading Read(const std::vector<TextRun>& runs, const TextLayoutSettings& settings,
             const Font* fallback, std::vector<PlacedGlyph>& glyphs) {
    const Font* icons = Font::Get(FontFace::Icons);
    Reading read;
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
    const bool wrap = settings.wrap;
    const float limit = settings.extent.x + 1e-3f;
    PlacedGlyph* const out = glyphs.data();
    std::size_t count = 0;
    for (const TextRun& run : runs) {
        const Font* font = Font::Get(TextLayout::FaceFor(run.style));
        if (!font) font = fallback;
        const FontFace face = font->Face();
        const float size = run.style.size;
        const std::optional<glm::vec4> color = run.style.color;
        const Font::AsciiMetrics& ascii = font->Ascii();
        const float unitsPerEm = ascii.unitsPerEm;
        // Most pairs do not kern: their kerning is this, as the sum below makes it.
        const float noKern = 0.0f * size / unitsPerEm;
        const char32_t* p = run.text.data();
        const char32_t* const end = p + run.text.size();
        while (p != end) {
            // An ASCII character after one of the same font and size, most of any text, is read
            // from the font's tables alone, with the sums and tests the general way below makes.
            if (havePrev && prevFont == font && prevSize == size && prevGlyph != 0 && prevC < 128) {
                char32_t before = prevC;
                for (; p != end; ++p) {
                    const char32_t c = *p;
                    if (c >= 128) break;
                    const unsigned glyph = ascii.glyph[c];
                    if (glyph == 0) break;  // line ends too
                    const float advance = ascii.advance[c] * size / unitsPerEm;
                    const std::int32_t units = ascii.kerning[before * 128 + c];
                    const float kern =
                        units == 0 ? noKern : static_cast<float>(units) * size / unitsPerEm;
                    PlacedGlyph& g = out[count];
                    g.face = face;
                    g.glyph = glyph;
                    g.size = size;
                    g.pen.x = kern;
                    g.advance = advance;
                    g.color = color;
                    g.index = count++;
                    g.character = c;
                    const float w = kern + advance;
                    const bool space = c == U' ' || c == U'\t';
                    if (wrap && !space && lineWidth + w > limit) read.oneLine = false;
                    lineWidth += w;
                    if (!space) inkWidth = lineWidth;
                    before = c;
                }
                prevC = before;
                prevGlyph = ascii.glyph[before];
                if (p == end) break;
            }
            const char32_t c = *p++;
            PlacedGlyph& g = out[count];
            g.size = size;
            g.color = color;
            g.index = count++;
            g.character = c;
            if (c == U'\n' || c == U'\r') {
                g.face = face;
                g.glyph = 0;
                g.advance = 0.0f;
                g.pen.x = 0.0f;
                read.oneLine = false;
                havePrev = true;
                prevC = c;
                prevGlyph = 0;
                prevFont = font;
                prevSize = size;
                continue;
            }
            const bool kerns = havePrev && prevSize == size;
            const Font* used = font;
            unsigned glyph = 0;
            float advance = 0.0f;
            float kern = 0.0f;
            if (c < 128 && ascii.glyph[c] != 0) {
                glyph = ascii.glyph[c];
                advance = ascii.advance[c] * size / unitsPerEm;
                if (kerns && prevFont == font && prevGlyph != 0) {
                    kern = prevC < 128 ? static_cast<float>(ascii.kerning[prevC * 128 + c]) * size /
                                             unitsPerEm
                                       : font->Kerning(prevGlyph, glyph, size);
                }
            } else {
                glyph = font->GlyphIndex(c == U'\t' ? U' ' : c);
                // Icons written into a text come from the icon font.
                if (glyph == 0 && icons && icons->HasGlyph(c)) {
                    used = icons;
                    glyph = icons->GlyphIndex(c);
                }
                advance = used->Advance(glyph, size);
                if (kerns && prevFont == used) kern = used->Kerning(prevGlyph, glyph, size);
            }
            g.face = used->Face();
            g.glyph = glyph;
            g.advance = advance;
            g.pen.x = kern;
            // The same sum and test as the line breaking below makes on a text of one line.
            const float w = (havePrev ? kern : 0.0f) + advance;
            const bool space = IsSpace(c);
            if (wrap && havePrev && !space && lineWidth + w > limit) read.oneLine = false;
            lineWidth += w;
            if (!space) inkWidth = lineWidth;
            if (used != measured || size != measuredSize) {
                measured = used;
                measuredSize = size;
                lineHeight = std::max(lineHeight, measured->LineHeight(size));
                lineAscent = std::max(lineAscent, measured->Ascender(size));
            }
            havePrev = true;
            prevC = c;
            prevGlyph = glyph;
            prevFont = used;
            prevSize = size;
        }
    }
    read.count = count;
    read.line = {inkWidth, lineHeight, lineAscent};
    return read;
}

// The sum of the advances and inner kerning of [a, b).
float WidthOf(const std::vector<PlacedGlyph>& glyphs, std::size_t a, std::size_t b) {
    float w = 0.0f;
    for (std::size_t k = a; k < b; ++k) w += (k > a ? glyphs[k].pen.x : 0.0f) + glyphs[k].advance;
    return w;
}

// Lines at line ends and, wrapped, at the last space that fits (or inside a longer word).
void BreakLines(const std::vector<PlacedGlyph>& glyphs, std::size_t count,
                const TextLayoutSettings& settings, std::vector<Span>& spans) {
    const float maxWidth = settings.extent.x;
    std::size_t start = 0;
    std::size_t lastSpace = std::string::npos;
    float width = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        const PlacedGlyph& g = glyphs[i];
        if (g.character == U'\r') continue;
        if (g.character == U'\n') {
            spans.push_back({start, i});
            start = i + 1;
            lastSpace = std::string::npos;
            width = 0.0f;
            continue;
        }
        const float w = (i > start ? g.pen.x : 0.0f) + g.advance;
        if (settings.wrap && i > start && !IsSpace(g.character) && width + w > maxWidth + 1e-3f) {
            if (lastSpace != std::string::npos && lastSpace >= start) {
                spans.push_back({start, lastSpace});
                start = lastSpace + 1;
            } else {
                spans.push_back({start, i});
                start = i;
            }
            lastSpace = std::string::npos;
            width = WidthOf(glyphs, start, i);
        }
        if (IsSpace(g.character)) lastSpace = i;
        width += (i > start ? g.pen.x : 0.0f) + g.advance;
    }
    spans.push_back({start, count});
}

// A line's width without trailing spaces, and the tallest of its fonts and sizes.
Metrics MeasureLine(const std::vector<PlacedGlyph>& glyphs, const Span& s,
                    const TextLayoutSettings& settings, const Font* fallback) {
    Metrics m{0.0f, 0.0f, 0.0f};
    std::size_t end = s.last;
    while (end > s.first &&
           (IsSpace(glyphs[end - 1].character) || glyphs[end - 1].character == U'\r'))
        --end;
    m.width = WidthOf(glyphs, s.first, end);
    bool any = false;
    bool first = true;
    FontFace face = FontFace::Regular;
    float fontSize = 0.0f;
    for (std::size_t k = s.first; k < s.last; ++k) {
        const PlacedGlyph& g = glyphs[k];
        if (g.character == U'\r') continue;
        any = true;
        if (!first && g.face == face && g.size == fontSize) continue;
        first = false;
        face = g.face;
        fontSize = g.size;
        const Font* font = Font::Get(face);
        m.height = std::max(m.height, font->LineHeight(fontSize));
        m.ascent = std::max(m.ascent, font->Ascender(fontSize));
    }
    if (!any) {
        m.height = fallback->LineHeight(settings.base.size);
        m.ascent = fallback->Ascender(settings.base.size);
    }
    return m;
}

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
    // The glyphs' list keeps its length until the reading below, which overwrites it.
    result.lines.clear();
    result.size = glm::vec2(0.0f);
    result.lineCount = 0;
    const Font* fallback = Font::Get(FontFace::Regular);
    if (!fallback) {
        result.glyphs.clear();
        return;
    }
    std::vector<PlacedGlyph>& glyphs = result.glyphs;
    std::size_t length = 0;
    for (const TextRun& run : runs) length += run.text.size();
    if (glyphs.size() < length) glyphs.resize(length);
    const Reading read = Read(runs, settings, fallback, glyphs);
    const std::size_t count = read.count;

    // Lines and their metrics, from the top. Working lists kept between layouts, so that laying
    // out a text allocates only its result.
    static thread_local std::vector<Span> spans;
    static thread_local std::vector<Metrics> metrics;
    spans.clear();
    metrics.clear();
    if (read.oneLine && count > 0) {
        spans.push_back({0, count});
        metrics.push_back(read.line);
    } else {
        if (!read.oneLine)
            BreakLines(glyphs, count, settings, spans);
        else
            spans.push_back({0, count});
        for (const Span& s : spans) metrics.push_back(MeasureLine(glyphs, s, settings, fallback));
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
    std::size_t placed = 0;
    for (std::size_t l = 0; l < visible; ++l) {
        const Span& s = spans[l];
        const Metrics& m = metrics[l];
        TextLine line;
        line.firstGlyph = placed;
        line.width = m.width;
        line.height = m.height;
        line.baseline = settings.extent.y - fromTop - cursor - m.ascent;
        float x = (settings.extent.x - m.width) * alignX;
        // Glyphs move down over the line ends and dropped characters before them.
        for (std::size_t k = s.first; k < s.last; ++k) {
            if (glyphs[k].character == U'\r') continue;
            if (k > s.first) x += glyphs[k].pen.x;
            if (placed != k) glyphs[placed] = glyphs[k];
            PlacedGlyph& g = glyphs[placed++];
            g.pen = {x, line.baseline};
            x += g.advance;
        }
        line.glyphCount = placed - line.firstGlyph;
        result.lines.push_back(line);
        cursor += m.height * settings.lineSpacing;
    }
    glyphs.resize(placed);
}

}  // namespace engine

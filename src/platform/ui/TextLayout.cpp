#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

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
// before it, which counts only where the two share a line, and its pen y the place it has on
// a line that holds every glyph read and starts at 0: the same sums as the placement below
// makes, taken as the glyphs are read, where they need not wait on each other.
struct Reading {
    std::size_t count = 0;
    // A text without line ends that fits its width (or is not wrapped) is one line as it is,
    // with no breaking pass, and its metrics are taken as it is read.
    bool oneLine = true;
    Metrics line{0.0f, 0.0f, 0.0f};
};

class Reader {
public:
    Reader(const TextLayoutSettings& settings, const Font* fallback, PlacedGlyph* out,
           std::vector<glm::vec4>& tagColors)
        : fallback_(fallback),
          out_(out),
          tagColors_(tagColors),
          limit_(settings.wrap ? settings.extent.x + 1e-3f
                               : std::numeric_limits<float>::infinity()) {
        fonts_[static_cast<std::size_t>(FontFace::Regular)] = fallback;
        asked_[static_cast<std::size_t>(FontFace::Regular)] = true;
        FontOf(FontFace::Icons);  // loaded with the first layout, as ever
    }

    void Read(const TextRun& run);
    Reading Done() const { return {count_, oneLine_, {inkWidth_, lineHeight_, lineAscent_}}; }

private:
    // A run's font and style, looked up once for all its characters.
    struct RunFont {
        const Font* font;
        FontFace face;
        float size;
        std::uint32_t color;  // as PlacedGlyph::color
        const Font::AsciiMetrics* ascii;
        float noKern;  // the kerning of a pair that does not kern, as the sums below make it
    };
    const unsigned char* ReadAscii(const RunFont& f, const unsigned char* p,
                                   const unsigned char* end, char32_t before);
    void ReadOne(const RunFont& f, char32_t c);
    // The line's height and ascent take in a font and size its characters are drawn in.
    void Measure(const Font* font, float size) {
        if (font != measured_ || size != measuredSize_) MeasureNew(font, size);
    }
    void MeasureNew(const Font* font, float size);
    // A glyph's place on one line from 0, after its kerning and advance are set.
    void Pen(PlacedGlyph& g) {
        if (g.index > 0) penX_ += g.pen.x;
        g.pen.y = penX_;
        penX_ += g.advance;
    }
    // The fonts, each asked for once per layout: the runs of a text mostly take turns in two.
    const Font* FontOf(FontFace face);

    const Font* fallback_;
    std::array<const Font*, kFontFaceCount> fonts_{};
    std::array<bool, kFontFaceCount> asked_{};
    PlacedGlyph* out_;
    std::vector<glm::vec4>& tagColors_;
    float limit_;  // a line wider than this breaks; none does unwrapped
    std::size_t count_ = 0;
    bool oneLine_ = true;
    float lineWidth_ = 0.0f;
    float inkWidth_ = 0.0f;  // up to the last character that is not a space
    float penX_ = 0.0f;      // the pen after the glyphs read, on one line from 0
    float lineHeight_ = 0.0f, lineAscent_ = 0.0f;
    const Font* measured_ = nullptr;  // a line is mostly of one font and size
    float measuredSize_ = 0.0f;
    // The character before, which kerns with the next one of the same font and size.
    bool havePrev_ = false;
    char32_t prevC_ = 0;
    unsigned prevGlyph_ = 0;
    const Font* prevFont_ = nullptr;
    float prevSize_ = 0.0f;
};

void Reader::Read(const TextRun& run) {
    RunFont f;
    f.font = FontOf(TextLayout::FaceFor(run.style));
    if (!f.font) f.font = fallback_;
    f.face = f.font->Face();
    f.size = run.style.size;
    f.color = 0;
    if (run.style.color) {
        // Runs that follow each other in one colour share its number.
        if (tagColors_.empty() || tagColors_.back() != *run.style.color)
            tagColors_.push_back(*run.style.color);
        f.color = static_cast<std::uint32_t>(tagColors_.size());
    }
    f.ascii = &f.font->Ascii();
    f.noKern = 0.0f * f.size / f.ascii->unitsPerEm;
    const std::string_view text = run.text;
    const auto* const first = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char* p = first;
    const unsigned char* const end = first + text.size();
    while (p != end) {
        // An ASCII character after another character, most of any text, is read from the
        // font's tables alone when its kerning with that one is theirs: after an ASCII one of
        // the same font and size, or one it does not kern with at all. A line end's row of the
        // kerning table is all zeros (its glyph is 0), which is what a pair that does not kern
        // sums to at any finite size of zero or more.
        const unsigned char b = *p;
        if (havePrev_ && b < 128 && f.ascii->glyph[b] != 0) {
            const bool kerns = prevSize_ == f.size && prevFont_ == f.font && prevGlyph_ != 0;
            if (kerns && prevC_ < 128) {
                p = ReadAscii(f, p, end, prevC_);
                continue;
            }
            if (!kerns && !std::signbit(f.noKern) && f.noKern == 0.0f) {
                p = ReadAscii(f, p, end, U'\n');
                continue;
            }
        }
        std::size_t at = static_cast<std::size_t>(p - first);
        ReadOne(f, RichText::DecodeAt(text, at));
        p = first + at;
    }
}

// Reads from p to the first character the tables do not hold, and returns where it stopped.
const unsigned char* Reader::ReadAscii(const RunFont& f, const unsigned char* p,
                                       const unsigned char* end, char32_t before) {
    Measure(f.font, f.size);
    // The run and the state in locals: the glyphs written below could alias them.
    const Font::AsciiMetrics& ascii = *f.ascii;
    const std::int32_t* const kerning = ascii.kerning.data();
    const FontFace face = f.face;
    const std::uint32_t color = f.color;
    const float size = f.size, unitsPerEm = ascii.unitsPerEm, noKern = f.noKern;
    const float limit = limit_;
    PlacedGlyph* const out = out_;
    std::size_t count = count_;
    bool oneLine = oneLine_;
    float lineWidth = lineWidth_, inkWidth = inkWidth_;
    float penX = penX_;  // after a glyph already: its kerning counts
    for (; p != end; ++p) {
        const char32_t c = *p;
        if (c >= 128) break;  // the first byte of a longer character
        const unsigned glyph = ascii.glyph[c];
        if (glyph == 0) break;  // line ends too
        const float advance = ascii.advance[c] * size / unitsPerEm;
        const std::int32_t units = kerning[before * 128 + c];
        const float kern = units == 0 ? noKern : static_cast<float>(units) * size / unitsPerEm;
        PlacedGlyph& g = out[count];
        g.face = face;
        g.glyph = glyph;
        g.size = size;
        g.pen.x = kern;
        g.advance = advance;
        g.color = color;
        g.index = static_cast<std::uint32_t>(count++);
        g.character = c;
        penX += kern;
        g.pen.y = penX;
        penX += advance;
        // The same sums and tests as the general way below.
        const float w = kern + advance;
        const bool space = c <= U' ' && (c == U' ' || c == U'\t');
        if (!space && lineWidth + w > limit) oneLine = false;
        lineWidth += w;
        if (!space) inkWidth = lineWidth;
        before = c;
    }
    count_ = count;
    oneLine_ = oneLine;
    lineWidth_ = lineWidth;
    inkWidth_ = inkWidth;
    penX_ = penX;
    prevC_ = before;
    prevGlyph_ = ascii.glyph[before];
    prevFont_ = f.font;
    prevSize_ = size;
    return p;
}

void Reader::ReadOne(const RunFont& f, char32_t c) {
    const Font* const font = f.font;
    const float size = f.size;
    PlacedGlyph& g = out_[count_];
    g.size = size;
    g.color = f.color;
    g.index = static_cast<std::uint32_t>(count_++);
    g.character = c;
    if (c == U'\n' || c == U'\r') {
        g.face = f.face;
        g.glyph = 0;
        g.advance = 0.0f;
        g.pen.x = 0.0f;
        Pen(g);
        oneLine_ = false;
        havePrev_ = true;
        prevC_ = c;
        prevGlyph_ = 0;
        prevFont_ = font;
        prevSize_ = size;
        return;
    }
    const Font::AsciiMetrics& ascii = *f.ascii;
    const bool kerns = havePrev_ && prevSize_ == size;
    const Font* used = font;
    unsigned glyph = 0;
    float advance = 0.0f;
    float kern = 0.0f;
    if (c < 128 && ascii.glyph[c] != 0) {
        // The same sums as the calls below, from the font's table.
        glyph = ascii.glyph[c];
        advance = ascii.advance[c] * size / ascii.unitsPerEm;
        if (kerns && prevFont_ == font && prevGlyph_ != 0) {
            kern = prevC_ < 128 ? static_cast<float>(ascii.kerning[prevC_ * 128 + c]) * size /
                                      ascii.unitsPerEm
                                : font->Kerning(prevGlyph_, glyph, size);
        }
    } else {
        glyph = font->GlyphIndex(c == U'\t' ? U' ' : c);
        // Icons written into a text come from the icon font.
        const Font* icons = glyph == 0 ? FontOf(FontFace::Icons) : nullptr;
        if (icons && icons->HasGlyph(c)) {
            used = icons;
            glyph = icons->GlyphIndex(c);
        }
        advance = used->Advance(glyph, size);
        if (kerns && prevFont_ == used) kern = used->Kerning(prevGlyph_, glyph, size);
    }
    g.face = used->Face();
    g.glyph = glyph;
    g.advance = advance;
    g.pen.x = kern;
    Pen(g);
    // The same sum and test as the line breaking below makes on a text of one line.
    const float w = (havePrev_ ? kern : 0.0f) + advance;
    const bool space = IsSpace(c);
    if (havePrev_ && !space && lineWidth_ + w > limit_) oneLine_ = false;
    lineWidth_ += w;
    if (!space) inkWidth_ = lineWidth_;
    Measure(used, size);
    havePrev_ = true;
    prevC_ = c;
    prevGlyph_ = glyph;
    prevFont_ = used;
    prevSize_ = size;
}

const Font* Reader::FontOf(FontFace face) {
    const auto i = static_cast<std::size_t>(face);
    if (!asked_[i]) {
        fonts_[i] = Font::Get(face);
        asked_[i] = true;
    }
    return fonts_[i];
}

void Reader::MeasureNew(const Font* font, float size) {
    measured_ = font;
    measuredSize_ = size;
    lineHeight_ = std::max(lineHeight_, font->LineHeight(size));
    lineAscent_ = std::max(lineAscent_, font->Ascender(size));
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
    result.tagColors.clear();
    result.size = glm::vec2(0.0f);
    result.lineCount = 0;
    const Font* fallback = Font::Get(FontFace::Regular);
    if (!fallback) {
        result.glyphs.clear();
        return;
    }
    std::vector<PlacedGlyph>& glyphs = result.glyphs;
    std::size_t length = 0;  // at most a glyph per byte
    for (const TextRun& run : runs) length += run.text.size();
    if (glyphs.size() < length) glyphs.resize(length);
    Reader reader(settings, fallback, glyphs.data(), result.tagColors);
    for (const TextRun& run : runs) reader.Read(run);
    const Reading read = reader.Done();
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
        if (read.oneLine && x == 0.0f && !std::signbit(x)) {
            // One line as it was read, from 0: every glyph has its place already.
            PlacedGlyph* g = glyphs.data();
            for (std::size_t k = 0; k < count; ++k, ++g) g->pen = {g->pen.y, line.baseline};
            placed = count;
        } else if (read.oneLine) {
            // One line as it was read: every glyph stays in its place.
            PlacedGlyph* g = glyphs.data();
            for (std::size_t k = 0; k < count; ++k, ++g) {
                if (k > 0) x += g->pen.x;
                g->pen = {x, line.baseline};
                x += g->advance;
            }
            placed = count;
        } else {
            // Glyphs move down over the line ends and dropped characters before them.
            for (std::size_t k = s.first; k < s.last; ++k) {
                if (glyphs[k].character == U'\r') continue;
                if (k > s.first) x += glyphs[k].pen.x;
                if (placed != k) glyphs[placed] = glyphs[k];
                PlacedGlyph& g = glyphs[placed++];
                g.pen = {x, line.baseline};
                x += g.advance;
            }
        }
        line.glyphCount = placed - line.firstGlyph;
        result.lines.push_back(line);
        cursor += m.height * settings.lineSpacing;
    }
    glyphs.resize(placed);
}

}  // namespace engine

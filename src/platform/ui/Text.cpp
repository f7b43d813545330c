#include "platform/ui/Text.h"

#include "platform/Object.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiMesh.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace engine {

namespace {

// Upright glyphs' pens on screen, on whole pixels. On the screen's axes, as interface texts
// mostly are, the matrix's cross terms are zeros for a finite pen: a glyph's pixel column then
// follows from its pen's x alone, and its row from its line, worked out once per line.
class PixelPens {
public:
    PixelPens(const glm::mat4& m, glm::vec2 origin)
        : m_(m), origin_(origin), onAxes_(m[0][1] == 0.0f && m[1][0] == 0.0f) {}

    // A glyph's box: lower left and upper right.
    std::array<glm::vec2, 2> Box(glm::vec2 pen, const AtlasGlyph& ag) {
        const glm::vec2 at = At(pen);
        const float x0 = at.x + static_cast<float>(ag.left);
        const float y1 = at.y + static_cast<float>(ag.top);
        return {glm::vec2(x0, y1 - static_cast<float>(ag.height)),
                glm::vec2(x0 + static_cast<float>(ag.width), y1)};
    }

private:
    glm::vec2 At(glm::vec2 pen) {
        const glm::vec2 p = origin_ + pen;
        if (pen.y != lineY_) NewLine(pen.y, p.y);
        if (!rowOnAxes_ || !std::isfinite(p.x)) return Exact(p);
        return {RoundHalfAway(m_[0][0] * p.x + m_[3][0]), rowY_};
    }
    // The rare ways are kept out of line, so that the usual one is short enough to inline.
    [[gnu::noinline]] void NewLine(float penY, float y) {
        lineY_ = penY;
        rowOnAxes_ = onAxes_ && std::isfinite(y);
        rowY_ = RoundHalfAway(m_[1][1] * y + m_[3][1]);
    }
    // The matrix on a point of the plane: (m0 x + m1 y) + (m2 0 + m3).
    [[gnu::noinline]] glm::vec2 Exact(glm::vec2 p) const {
        return {RoundHalfAway(m_[0][0] * p.x + m_[1][0] * p.y + m_[3][0]),
                RoundHalfAway(m_[0][1] * p.x + m_[1][1] * p.y + m_[3][1])};
    }

    const glm::mat4& m_;
    glm::vec2 origin_;
    bool onAxes_;
    float lineY_ = std::numeric_limits<float>::quiet_NaN();  // the line worked out last
    bool rowOnAxes_ = false;
    float rowY_ = 0.0f;
};

}  // namespace

void Text::Changed() {
    runsValid_ = false;
    layoutValid_ = false;
    widthValid_ = false;
    MarkChanged();
}

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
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
}

void Text::SetWrap(bool on) {
    if (on == wrap_) return;
    wrap_ = on;
    layoutValid_ = false;
    MarkChanged();
}

void Text::SetTruncate(bool on) {
    if (on == truncate_) return;
    truncate_ = on;
    layoutValid_ = false;
    MarkChanged();
}

void Text::SetLineSpacing(float spacing) {
    if (spacing == lineSpacing_) return;
    lineSpacing_ = spacing;
    layoutValid_ = false;
    MarkChanged();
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

const std::vector<TextRun>& Text::Runs() const {
    if (!runsValid_) {
        TextStyle base;
        base.size = fontSize_;
        base.bold = style_ == Style::Bold || style_ == Style::BoldItalic;
        base.italic = style_ == Style::Italic || style_ == Style::BoldItalic;
        RichText::Parse(text_, base, rich_, runs_);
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
    std::u32string out;
    for (const TextRun& r : Runs()) out += r.text;
    return RichText::Encode(out);
}

const TextLayoutResult& Text::Layout() const {
    const RectTransform* rect = Rect();
    const glm::vec2 extent = rect ? rect->Size() : glm::vec2(0.0f);
    if (!layoutValid_ || extent != layoutExtent_) {
        TextLayout::Build(Runs(), Settings(extent), layout_);
        layoutExtent_ = extent;
        layoutValid_ = true;
    }
    return layout_;
}

float Text::PreferredWidth() const {
    if (!widthValid_) {
        TextLayoutSettings s = Settings({0.0f, 0.0f});
        s.wrap = false;
        preferredWidth_ = TextLayout::Build(Runs(), s).size.x;
        widthValid_ = true;
    }
    return preferredWidth_;
}

float Text::PreferredHeight() const {
    return Layout().size.y;
}

void Text::Populate(UiMesh& mesh, float alpha) const {
    const RectTransform* rect = Rect();
    if (!rect || text_.empty()) return;
    const TextLayoutResult& layout = Layout();
    const UiRect local = rect->LocalRect();
    const glm::mat4 m = GetTransform().WorldMatrix();
    const float scale = glm::length(glm::vec3(m[1]));
    // Glyphs are drawn at their size in pixels and put on whole pixels, unless the text is
    // turned, where they follow the rectangle's axes.
    const bool aligned =
        std::abs(m[0][1]) < 1e-5f && std::abs(m[1][0]) < 1e-5f && m[0][0] > 0.0f && m[1][1] > 0.0f;
    // A text's glyphs mostly share one size and colour: each is worked out once per change.
    struct Shade {
        glm::vec4 color;
        std::array<std::uint8_t, 4> packed;
    };
    const glm::vec4 baseColor = DrawColor(Color(), alpha);
    const Shade base{baseColor, mesh.PackedColor(baseColor)};
    float size = -1.0f;
    int px = 0;
    glm::vec4 tag{-1.0f};
    Shade tagged{};
    const auto pixelSize = [&](float glyphSize) {
        if (glyphSize != size) {
            size = glyphSize;
            px = static_cast<int>(RoundHalfAway(size * scale));
        }
        return px;
    };
    const auto shadeOf = [&](const PlacedGlyph& g) -> const Shade& {
        if (!g.color) return base;
        if (*g.color != tag) {
            tag = *g.color;
            tagged.color = DrawColor(tag, alpha);
            tagged.packed = mesh.PackedColor(tagged.color);
        }
        return tagged;
    };
    const auto drawn = [](const PlacedGlyph& g) {
        return g.character != U' ' && g.character != U'\t' && g.character != U'\n';
    };
    // An upright glyph's box on screen, on whole pixels.
    PixelPens pens(m, local.Min());
    // The shadow's colour under a glyph of a given shade: its own, faded as the glyph is.
    const bool shadowed = shadowColor_.a > 0.0f;
    float shadowFor = -1.0f;
    glm::vec4 shadowColor{0.0f};
    std::array<std::uint8_t, 4> shadowPacked{};
    const auto shadowOf = [&](const Shade& shade) {
        if (shade.color.a != shadowFor) {
            shadowFor = shade.color.a;
            shadowColor = glm::vec4(glm::vec3(shadowColor_), shadowColor_.a * shade.color.a);
            shadowPacked = mesh.PackedColor(shadowColor);
        }
    };
    // The shadow's offset on screen: whole pixels for upright text, along the axes otherwise.
    const glm::vec2 shadowShift = !shadowed ? glm::vec2(0.0f)
                                  : aligned ? glm::vec2(RoundHalfAway(shadowOffset_.x * m[0][0]),
                                                        RoundHalfAway(shadowOffset_.y * m[1][1]))
                                            : glm::vec2(m * glm::vec4(shadowOffset_, 0.0f, 0.0f));
    if (aligned && !mesh.Clip()) {
        // Upright and unclipped, the usual case: the glyphs' vertices are written straight in,
        // in one batch, every shadow first.
        UiVertex* const v = mesh.BeginQuads(layout.glyphs.size() * (shadowed ? 2 : 1));
        std::size_t written = 0;
        const auto put = [&](auto shadow) {
            UiVertex* q = v + written * 4;
            // The glyphs of one face and size come from one atlas page, taken when they change.
            GlyphPage* page = nullptr;
            FontFace face = FontFace::Regular;
            float pageSize = std::numeric_limits<float>::quiet_NaN();  // none yet
            for (const PlacedGlyph& g : layout.glyphs) {
                if (!drawn(g)) continue;
                if (g.size != pageSize || g.face != face) {
                    face = g.face;
                    pageSize = g.size;
                    page = &GlyphAtlas::Page(face, pixelSize(pageSize));
                }
                const AtlasGlyph& ag = page->Glyph(g.glyph);
                if (ag.width == 0 || ag.height == 0) continue;
                const Shade& shade = shadeOf(g);
                if (shade.color.a <= 0.0f) continue;
                auto [lo, hi] = pens.Box(g.pen, ag);
                std::array<std::uint8_t, 4> packed = shade.packed;
                if constexpr (decltype(shadow)::value) {
                    shadowOf(shade);
                    packed = shadowPacked;
                    lo += shadowShift;
                    hi += shadowShift;
                }
                const glm::vec2 tl = ag.uvTopLeft, br = ag.uvBottomRight;
                q[0].position = lo;
                q[0].uv = {tl.x, br.y};
                q[0].color = packed;
                q[1].position = {lo.x, hi.y};
                q[1].uv = tl;
                q[1].color = packed;
                q[2].position = hi;
                q[2].uv = {br.x, tl.y};
                q[2].color = packed;
                q[3].position = {hi.x, lo.y};
                q[3].uv = br;
                q[3].color = packed;
                q += 4;
            }
            written = static_cast<std::size_t>(q - v) / 4;
        };
        if (shadowed) put(std::true_type{});
        put(std::false_type{});
        mesh.EndQuads(written, nullptr, UiShade::Coverage, true);
        return;
    }
    const auto add = [&](bool shadow) {
        for (const PlacedGlyph& g : layout.glyphs) {
            if (!drawn(g)) continue;
            const AtlasGlyph& ag = GlyphAtlas::Glyph(g.face, g.glyph, pixelSize(g.size));
            if (ag.width == 0 || ag.height == 0) continue;
            std::array<glm::vec2, 4> corners;
            if (aligned) {
                const auto [lo, hi] = pens.Box(g.pen, ag);
                corners = {lo, glm::vec2(lo.x, hi.y), hi, glm::vec2(hi.x, lo.y)};
            } else {
                const glm::vec2 penLocal = local.Min() + g.pen;
                const float inv = scale > 0.0f ? 1.0f / scale : 0.0f;
                const float x0 = static_cast<float>(ag.left) * inv;
                const float y1 = static_cast<float>(ag.top) * inv;
                const float x1 = x0 + static_cast<float>(ag.width) * inv;
                const float y0 = y1 - static_cast<float>(ag.height) * inv;
                const auto at = [&](float x, float y) {
                    return glm::vec2(m * glm::vec4(penLocal + glm::vec2(x, y), 0.0f, 1.0f));
                };
                corners = {at(x0, y0), at(x0, y1), at(x1, y1), at(x1, y0)};
            }
            const Shade& shade = shadeOf(g);
            glm::vec4 color = shade.color;
            if (shadow) {
                if (color.a <= 0.0f) continue;
                shadowOf(shade);
                color = shadowColor;
                for (glm::vec2& c : corners) c += shadowShift;
            }
            const glm::vec2 tl = ag.uvTopLeft, br = ag.uvBottomRight;
            mesh.AddQuad(corners, {glm::vec2(tl.x, br.y), tl, glm::vec2(br.x, tl.y), br}, color,
                         nullptr, UiShade::Coverage, aligned);
        }
    };
    if (shadowed) add(true);
    add(false);
}

}  // namespace engine

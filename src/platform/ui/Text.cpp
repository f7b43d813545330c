#include "platform/ui/Text.h"

#include "platform/Object.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiMesh.h"

#include <cmath>

namespace engine {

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
    const glm::vec4 base = Color();
    for (const PlacedGlyph& g : layout.glyphs) {
        if (g.character == U' ' || g.character == U'\t' || g.character == U'\n') continue;
        const int px = static_cast<int>(std::lround(g.size * scale));
        const AtlasGlyph& ag = GlyphAtlas::Glyph(g.face, g.glyph, px);
        if (ag.width == 0 || ag.height == 0) continue;
        const glm::vec4 color = DrawColor(g.color.value_or(base), alpha);
        const glm::vec2 penLocal = local.Min() + g.pen;
        std::array<glm::vec2, 4> corners;
        if (aligned) {
            glm::vec2 pen = glm::vec2(m * glm::vec4(penLocal, 0.0f, 1.0f));
            pen = glm::round(pen);
            const float x0 = pen.x + static_cast<float>(ag.left);
            const float y1 = pen.y + static_cast<float>(ag.top);
            const float x1 = x0 + static_cast<float>(ag.width);
            const float y0 = y1 - static_cast<float>(ag.height);
            corners = {glm::vec2(x0, y0), glm::vec2(x0, y1), glm::vec2(x1, y1), glm::vec2(x1, y0)};
        } else {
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
        const glm::vec2 tl = ag.uvTopLeft, br = ag.uvBottomRight;
        mesh.AddQuad(corners, {glm::vec2(tl.x, br.y), tl, glm::vec2(br.x, tl.y), br}, color,
                     nullptr, UiShade::Coverage, aligned);
    }
}

}  // namespace engine

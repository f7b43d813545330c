#include "platform/ui/Image.h"

#include "platform/Object.h"
#include "platform/ui/Font.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiMesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Image::Populate(UiMesh& mesh, float alpha) const {
    const RectTransform* rect = Rect();
    if (!rect) return;
    if (icon_ != 0) {
        PopulateIcon(mesh, alpha);
        return;
    }
    const auto c = rect->WorldCorners();
    const glm::vec2 solid = GlyphAtlas::SolidUv();
    mesh.AddQuad({glm::vec2(c[0]), glm::vec2(c[1]), glm::vec2(c[2]), glm::vec2(c[3])},
                 {solid, solid, solid, solid}, DrawColor(Color(), alpha), 0, UiShade::Coverage);
}

void Image::PopulateIcon(UiMesh& mesh, float alpha) const {
    const Font* font = Font::Get(FontFace::Icons);
    if (!font) return;
    const unsigned glyph = font->GlyphIndex(icon_);
    if (glyph == 0) return;
    const UiRect b = Rect()->ScreenBounds();
    // The icon font's glyphs fill about its ascender; the em is chosen so that they fill the
    // shorter side.
    const float side = std::min(b.width, b.height);
    const float em = side * font->LineHeight(1.0f) / font->Ascender(1.0f) * 0.8f;
    const int px = static_cast<int>(std::lround(em));
    const AtlasGlyph& g = GlyphAtlas::Glyph(FontFace::Icons, glyph, px);
    if (g.width == 0 || g.height == 0) return;
    const float x0 = std::round(b.x + (b.width - static_cast<float>(g.width)) * 0.5f);
    const float y0 = std::round(b.y + (b.height - static_cast<float>(g.height)) * 0.5f);
    const UiRect quad{x0, y0, static_cast<float>(g.width), static_cast<float>(g.height)};
    mesh.AddRect(quad, {g.uvTopLeft.x, g.uvBottomRight.y}, {g.uvBottomRight.x, g.uvTopLeft.y},
                 DrawColor(Color(), alpha), 0, UiShade::Coverage);
}

}  // namespace engine

/*
 * Turns an image component's state into one quad in the UI mesh. Setters only store the new state
 * and mark it changed; Populate reads it later and emits a sprite, a glyph or a fill. Only the
 * sprite feeds the preferred size, so SetSprite alone has to report layout changes.
 */
#include "platform/ui/Image.h"

#include "platform/Object.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Font.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiMesh.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// The size a sprite asks of the layout: its pixels at 100 pixels per unit.
glm::vec2 SpriteSize(const Sprite& sprite) {
    // A sprite 128 pixels wide at 200 pixels per unit asks for a width of 64.
    const glm::vec4 r = sprite.Rect();
    return glm::vec2(r.z, r.w) * (100.0f / sprite.PixelsPerUnit());
}
}  // namespace

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    if (sprite == sprite_) return;
    // Measured before the swap, so a sprite of equal preferred size is redrawn without causing a
    // layout change.
    const glm::vec2 was(PreferredWidth(), PreferredHeight());
    sprite_ = std::move(sprite);
    MarkChanged();
    if (glm::vec2(PreferredWidth(), PreferredHeight()) != was) UiSystem::NoteLayoutChange();
}

void Image::SetIcon(char32_t codePoint) {
    if (codePoint == icon_) return;
    icon_ = codePoint;
    MarkChanged();
}

bool Image::Grey() const {
    return Material() && Material()->GetShade() == UiMaterial::Shade::GreyScale;
}

void Image::Populate(UiMesh& mesh, float alpha) const {
    const RectTransform* rect = Rect();
    if (!rect) return;
    const auto c = rect->WorldCorners();
    const std::array<glm::vec2, 4> corners = {glm::vec2(c[0]), glm::vec2(c[1]), glm::vec2(c[2]),
                                              glm::vec2(c[3])};
    if (sprite_) {
        const glm::vec4 uv = sprite_->UV();
        mesh.AddQuad(corners,
                     {glm::vec2(uv.x, uv.y), glm::vec2(uv.x, uv.w), glm::vec2(uv.z, uv.w),
                      glm::vec2(uv.z, uv.y)},
                     DrawColor(Color(), alpha), sprite_->GetTexture().get(),
                     Grey() ? UiShade::GreyRgba : UiShade::Rgba);
        return;
    }
    if (icon_ != 0) {
        PopulateIcon(mesh, alpha);
        return;
    }
    // All four corners sample the same atlas point, so the fill has even coverage.
    const glm::vec2 solid = GlyphAtlas::SolidUv();
    mesh.AddQuad(corners, {solid, solid, solid, solid}, DrawColor(Color(), alpha), nullptr,
                 Grey() ? UiShade::GreyCoverage : UiShade::Coverage, true);
}

// Relies on Populate having checked that Rect() is not null.
void Image::PopulateIcon(UiMesh& mesh, float alpha) const {
    const Font* font = Font::Get(FontFace::Icons);
    if (!font) return;
    const unsigned glyph = font->GlyphIndex(icon_);
    if (glyph == 0) return;
    const UiRect b = Rect()->ScreenBounds();
    const int px = font->IconPixelSize(std::min(b.width, b.height));
    const AtlasGlyph& g = GlyphAtlas::Glyph(FontFace::Icons, glyph, px);
    if (g.width == 0 || g.height == 0) return;
    // Rounded to whole pixels to keep the glyph sharp: a 20-pixel glyph in a box at 10, 33 wide,
    // starts at 16.5 and moves to 17.
    const float x0 = std::round(b.x + (b.width - static_cast<float>(g.width)) * 0.5f);
    const float y0 = std::round(b.y + (b.height - static_cast<float>(g.height)) * 0.5f);
    const UiRect quad{x0, y0, static_cast<float>(g.width), static_cast<float>(g.height)};
    // Left pairs with the bottom coordinate because the quad starts at its lower-left corner.
    mesh.AddRect(quad, {g.uvTopLeft.x, g.uvBottomRight.y}, {g.uvBottomRight.x, g.uvTopLeft.y},
                 DrawColor(Color(), alpha), nullptr,
                 Grey() ? UiShade::GreyCoverage : UiShade::Coverage, true);
}

float Image::PreferredWidth() const {
    return sprite_ ? SpriteSize(*sprite_).x : 0.0f;
}

float Image::PreferredHeight() const {
    return sprite_ ? SpriteSize(*sprite_).y : 0.0f;
}

}  // namespace engine

#include "platform/ui/IconSprite.h"

#include "platform/Reset.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Font.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>

namespace engine {

namespace {

constexpr int kMargin = 1;  // clear texels around the glyph, so filtering never wraps colour in

std::map<std::pair<char32_t, int>, std::shared_ptr<Sprite>>& Made() {
    static std::map<std::pair<char32_t, int>, std::shared_ptr<Sprite>> made;
    return made;
}

// The glyph as large as fits the square inside the margin.
GlyphBitmap Fitted(const Font& font, unsigned glyph, int pixels) {
    const int room = pixels - 2 * kMargin;
    int size = font.IconPixelSize(static_cast<float>(room));
    GlyphBitmap bm = font.Rasterize(glyph, size);
    // Wide glyphs may pass the square; shrink in proportion until they fit.
    for (int tries = 0; tries < 4 && std::max(bm.width, bm.height) > room; ++tries) {
        size = std::max(1, size * room / std::max(bm.width, bm.height));
        bm = font.Rasterize(glyph, size);
    }
    return bm;
}

}  // namespace

KORVANE_REGISTER_RESET(IconSprite) {
    Made().clear();
}

std::shared_ptr<Sprite> IconSprite::Get(char32_t codePoint, int pixels) {
    pixels = std::clamp(pixels, 8, 512);
    auto& made = Made();
    const auto key = std::make_pair(codePoint, pixels);
    if (auto it = made.find(key); it != made.end()) return it->second;
    const Font* font = Font::Get(FontFace::Icons);
    const unsigned glyph = font ? font->GlyphIndex(codePoint) : 0;
    if (glyph == 0) return nullptr;
    const GlyphBitmap bm = Fitted(*font, glyph, pixels);
    // White pixels whose alpha is the coverage; rows from the bottom, as textures hold them.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(pixels) * pixels * 4, 0);
    for (std::size_t i = 0; i < rgba.size(); i += 4) rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;
    const int x0 = (pixels - bm.width) / 2;
    const int top = (pixels - bm.height) / 2;  // rows above the glyph
    for (int row = 0; row < bm.height; ++row) {
        const int y = pixels - 1 - (top + row);
        for (int col = 0; col < bm.width; ++col) {
            const int x = x0 + col;
            if (x < 0 || y < 0 || x >= pixels || y >= pixels) continue;
            rgba[(static_cast<std::size_t>(y) * pixels + x) * 4 + 3] =
                bm.coverage[static_cast<std::size_t>(row) * bm.width + col];
        }
    }
    auto texture = Texture::FromPixels(pixels, pixels, rgba);
    char name[32];
    std::snprintf(name, sizeof name, "Icon U+%04X", static_cast<unsigned>(codePoint));
    texture->name = name;
    texture->wrap = WrapMode::Clamp;
    auto sprite = Sprite::Create(texture);
    sprite->name = name;
    made.emplace(key, sprite);
    return sprite;
}

}  // namespace engine

#pragma once

#include <memory>

namespace engine {

class Sprite;

// Sprites made from the icon font's glyphs, for game code that holds its icons as sprites (item,
// perk and family icons, badges): the glyph in white with its coverage as alpha, centred in a
// square texture, so an image's or a sprite renderer's colour tints it.
class IconSprite {
public:
    // The sprite of a glyph, `pixels` wide and high (8 to 512); asking again for the same
    // glyph and size gives the same sprite. None when the icon font is missing or has no glyph
    // for the code point.
    static std::shared_ptr<Sprite> Get(char32_t codePoint, int pixels = 64);
};

}  // namespace engine

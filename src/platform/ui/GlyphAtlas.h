#pragma once

#include "platform/ui/Font.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

// A glyph's place in the atlas: its bitmap's size and offset from the pen (as GlyphBitmap),
// and the uv of its top left and bottom right texels.
struct AtlasGlyph {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    glm::vec2 uvTopLeft{0.0f};
    glm::vec2 uvBottomRight{0.0f};
};

// The coverage atlas of every glyph drawn so far, per face, glyph and pixel size, kept in memory
// (the renderer uploads the rows that changed). A corner of solid coverage serves plain quads.
// When the atlas fills up, the glyphs of the rest of that frame go into a reserve and the next
// frame opens a fresh page, so glyphs placed earlier in a frame keep their place.
class GlyphAtlas {
public:
    static constexpr int kSize = 2048;

    static const AtlasGlyph& Glyph(FontFace face, unsigned glyph, int pixelSize);
    static glm::vec2 SolidUv();

    static const std::vector<std::uint8_t>& Pixels();
    // The rows written since the last call, as [first, last); false when none.
    static bool TakeDirtyRows(int& first, int& last);
    static std::size_t GlyphCount();
    // Changes whenever the atlas starts over (so the uv of quads made before are stale); it
    // never repeats within a run of the program.
    static std::uint64_t Generation();
};

}  // namespace engine

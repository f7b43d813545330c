#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutSource.h"

namespace engine {

// A rectangle filled with a colour, or an icon of the icon font drawn in the colour: the glyph
// fills the rectangle's shorter side, centred, at the screen's pixel size (sharp at any scale).
class Image : public Graphic, public LayoutSource {
public:
    // The icon's code point in the icon font; 0 (the default) fills the rectangle.
    char32_t Icon() const { return icon_; }
    void SetIcon(char32_t codePoint) { icon_ = codePoint; }

    void Populate(UiMesh& mesh, float alpha) const override;

private:
    void PopulateIcon(UiMesh& mesh, float alpha) const;
    char32_t icon_ = 0;
};

}  // namespace engine

#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutSource.h"

#include <memory>

namespace engine {

class Sprite;

// A rectangle that shows a sprite (a rectangle of a texture) tinted by the colour, or an icon
// of the icon font drawn in the colour, or, with neither, is filled with the colour. An icon
// glyph fills the rectangle's shorter side, centred, at the screen's pixel size (sharp at any
// scale). The grey-scale material draws any of them in grey. The layout's preferred size is
// the sprite's size in pixels (at the usual 100 pixels per unit).
class Image : public Graphic, public LayoutSource {
public:
    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    // The icon's code point in the icon font; 0 (the default) shows no icon. A sprite wins over
    // an icon.
    char32_t Icon() const { return icon_; }
    void SetIcon(char32_t codePoint);

    void Populate(UiMesh& mesh, float alpha) const override;

    float PreferredWidth() const override;
    float PreferredHeight() const override;

private:
    void PopulateIcon(UiMesh& mesh, float alpha) const;
    bool Grey() const;

    std::shared_ptr<Sprite> sprite_;
    char32_t icon_ = 0;
};

}  // namespace engine

#pragma once

#include <memory>

namespace engine {

// How an interface image is shaded. The default draws the sprite tinted by the colour; the
// grey-scale material draws its luminance, for disabled or unavailable items.
class UiMaterial {
public:
    enum class Shade { Normal, GreyScale };

    explicit UiMaterial(Shade shade) : shade_(shade) {}
    Shade GetShade() const { return shade_; }

    // The shared grey-scale material.
    static std::shared_ptr<const UiMaterial> GreyScale();

private:
    Shade shade_;
};

}  // namespace engine

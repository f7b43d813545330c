#pragma once

#include "platform/Component.h"

#include <glm/glm.hpp>

namespace engine {

// Sets the scale factor of the canvas on its object. Constant pixel size keeps the factor it is
// given; scale with screen size makes the reference resolution fill the screen, blending the
// width's and the height's ratios (0 width only, 1 height only) on a logarithmic scale.
class CanvasScaler final : public Component {
public:
    enum class Mode { ConstantPixelSize, ScaleWithScreenSize };

    Mode GetMode() const { return mode_; }
    void SetMode(Mode mode) { mode_ = mode; }
    float ScaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor) { scaleFactor_ = factor; }
    glm::vec2 ReferenceResolution() const { return reference_; }
    void SetReferenceResolution(glm::vec2 reference) { reference_ = reference; }
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match) { match_ = match; }

    // The factor for a screen of the given size in pixels.
    float FactorFor(glm::vec2 screen) const;

private:
    Mode mode_ = Mode::ConstantPixelSize;
    float scaleFactor_ = 1.0f;
    glm::vec2 reference_{1600.0f, 900.0f};
    float match_ = 0.0f;
    // The last factor worked out and what it was worked out from: the canvas asks every frame,
    // and the screen and the settings seldom change.
    mutable glm::vec2 factorScreen_{0.0f};
    mutable glm::vec2 factorReference_{0.0f};
    mutable float factorMatch_ = 0.0f;
    mutable float factor_ = 0.0f;
};

}  // namespace engine

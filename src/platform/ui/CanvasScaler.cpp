/*
 * Works out a canvas's scale factor from the screen size, returning the fixed factor when either
 * size is not positive.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::FactorFor(glm::vec2 screen) const {
    if (mode_ == Mode::ConstantPixelSize || reference_.x <= 0.0f || reference_.y <= 0.0f ||
        screen.x <= 0.0f || screen.y <= 0.0f)
        return scaleFactor_;
    if (factor_ > 0.0f && screen == factorScreen_ && reference_ == factorReference_ &&
        match_ == factorMatch_)
        return factor_;
    const float logWidth = std::log2(screen.x / reference_.x);
    const float logHeight = std::log2(screen.y / reference_.y);
    const float match = std::clamp(match_, 0.0f, 1.0f);
    // A 3200 by 900 screen against 1600 by 900 gives logs 1 and 0; match 0.5 yields 2^0.5, about
    // 1.41.
    factor_ = std::exp2(logWidth + (logHeight - logWidth) * match);
    factorScreen_ = screen;
    factorReference_ = reference_;
    factorMatch_ = match_;
    return factor_;
}

}  // namespace engine

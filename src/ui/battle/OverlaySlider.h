#pragma once

#include "platform/Ref.h"

#include <glm/vec4.hpp>

namespace engine {
class Image;
class Object;
class RectTransform;
class Slider;
}  // namespace engine

namespace Korvane_UI {

// One bar of a unit's bar set, over a slider element: child 0 of the slider carries the
// background, child 0 of child 1 the fill, and child 0 of the fill the change marker (a second
// slider that grows from the fill's end). Missing parts stay empty.
class OverlaySlider {
public:
    OverlaySlider() = default;
    explicit OverlaySlider(engine::Slider* s);

    // Background and fill in one colour.
    void SetColor(const glm::vec4& color);

    engine::Ref<engine::Object> rootObj;
    engine::Ref<engine::RectTransform> rectT;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Slider> sliderSub;
    engine::Ref<engine::Image> imgBG;
    engine::Ref<engine::Image> imgFG;
};

}  // namespace Korvane_UI

#pragma once

#include "ui/framework/UIObject.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {
class Image;
class Slider;
}  // namespace engine

namespace Korvane_UI {

// A stat bar: a value as a number ("TextValue") and a bar ("Sliders"/"Slider") against a
// maximum, with a preview bar behind it ("Sliders"/"SliderAlt") that shows a candidate value:
// a gain as a green band beyond the current bar, a loss as a red band between the new and the
// current value.
class UIStatsItem : public UIObject {
public:
    UIStatsItem() = default;
    explicit UIStatsItem(engine::Object* obj);

    static UIStatsItem Clone(const engine::Object& srcObj, const std::string& name,
                             const glm::vec3& posOffset);

    using UIObject::Init;
    void Init(float maxVal);
    void SetMaxVal(float maxVal) { maxValue = maxVal; }

    // The value shown ("-" for 0 or less), and a preview of a candidate value.
    void ShowValue(float val);
    void ShowDifference(int val);
    void ClearDifference() { ShowValue(value); }
    bool HasDifference(int val) const { return value != static_cast<float>(val); }
    void SetColor(const glm::vec4& color1, const glm::vec4& color2);

    float maxValue = 100.0f;
    engine::Ref<engine::Slider> slider1;
    engine::Ref<engine::Slider> slider2;
    engine::Ref<engine::Image> imgSlider1;
    engine::Ref<engine::Image> imgSlider2;
    glm::vec4 defaultColor{1.0f};
    bool debug = false;
    float value = 50.0f;
    glm::vec4 colorPositive{0.125f, 1.0f, 0.125f, 1.0f};
    glm::vec4 colorNegative{1.0f, 0.125f, 0.125f, 1.0f};

private:
    float Fraction(float v) const;
};

}  // namespace Korvane_UI

/*
 * Draws one stat as a number and two overlaid bars, each bar filled to a fraction of maxValue.
 * Init finds the parts by child name, and parts that are absent are skipped. ShowValue stores the
 * current value and hides the preview bar; ShowDifference compares a candidate with that stored
 * value but never overwrites it, which is why ClearDifference can restore the display from it.
 */
#include "ui/framework/UIStatsItem.h"

#include "ui/framework/UI.h"

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <cmath>

namespace Korvane_UI {

UIStatsItem::UIStatsItem(engine::Object* obj) {
    rootObj = obj;
    Init(100.0f);
}

UIStatsItem UIStatsItem::Clone(const engine::Object& srcObj, const std::string& name,
                               const glm::vec3& posOffset) {
    return UIStatsItem(&UI::Clone(srcObj, name, posOffset));
}

void UIStatsItem::Init(float maxVal) {
    // The base runs first so that a "TextValue" child found below replaces any label it has set.
    UIObject::Init();
    maxValue = maxVal;
    engine::Object* obj = rootObj.Get();
    if (!obj) return;
    const engine::Transform& t = obj->GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) {
        engine::Object& child = t.Child(i)->GetObject();
        if (child.Name() == "TextValue") label = child.GetComponent<engine::Text>();
        if (child.Name() != "Sliders") continue;
        const engine::Transform& bars = child.GetTransform();
        for (int k = 0; k < bars.ChildCount(); ++k) {
            engine::Object& bar = bars.Child(k)->GetObject();
            engine::Slider* slider = bar.GetComponent<engine::Slider>();
            if (!slider) continue;
            if (bar.Name() == "Slider") {
                slider1 = slider;
                imgSlider1 = slider->FillImage();
                // Keeps the fill colour set in the scene, because ShowValue writes it back to the
                // bar each time.
                if (imgSlider1) defaultColor = imgSlider1->Color();
            } else if (bar.Name() == "SliderAlt") {
                slider2 = slider;
                imgSlider2 = slider->FillImage();
            }
        }
    }
}

float UIStatsItem::Fraction(float v) const {
    return maxValue != 0.0f ? v / maxValue : 0.0f;  // a bar without a maximum stays empty
}

void UIStatsItem::ShowValue(float val) {
    value = val;
    if (label) {
        // The test uses the unrounded value, so 0.4 shows as "0" and not "-"; halves round away
        // from zero, so 2.5 shows as "3".
        label->SetText(val <= 0.0f ? "-"
                                   : std::to_string(static_cast<long long>(std::lround(val))));
    }
    if (debug && rootObj) {
        engine::Log::Info(rootObj->Name() + " ShowValue  " + std::to_string(value) + "    " +
                          (label ? label->GetText() : std::string()));
    }
    if (slider1) slider1->SetValue(Fraction(value));
    if (imgSlider1) imgSlider1->SetColor(defaultColor);
    if (slider2) slider2->GetObject().SetActive(false);
}

void UIStatsItem::ShowDifference(int val) {
    const float candidate = static_cast<float>(val);
    if (candidate == value) return;
    const std::string number = std::to_string(val);
    if (candidate > value) {
        if (label) label->SetText("<color=#40ff40ff>" + number + "</color>");
        // With value 50, maximum 100 and candidate 70, the preview bar fills to 0.7 and the main
        // bar to 0.5, so the band from 0.5 to 0.7 shows the gain.
        if (slider2) slider2->SetValue(Fraction(candidate));
        if (slider1) slider1->SetValue(Fraction(value));
        if (imgSlider2) imgSlider2->SetColor(colorPositive);
    } else {
        if (label) label->SetText("<color=#ff4040ff>" + number + "</color>");
        // The bars swap roles for a loss: with value 50 and candidate 30 the preview bar holds 0.5
        // and the main bar drops to 0.3, which uncovers the part that would be lost.
        if (slider2) slider2->SetValue(Fraction(value));
        if (slider1) slider1->SetValue(Fraction(candidate));
        if (imgSlider2) imgSlider2->SetColor(colorNegative);
    }
    if (slider2) slider2->GetObject().SetActive(true);
}

void UIStatsItem::SetColor(const glm::vec4& color1, const glm::vec4& color2) {
    colorPositive = color1;
    colorNegative = color2;
}

}  // namespace Korvane_UI

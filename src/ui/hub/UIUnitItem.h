#pragma once

#include "ui/framework/UIButton.h"
#include "ui/framework/UIObject.h"

#include <cstdint>
#include <vector>

namespace engine {
class Image;
class Slider;
class Text;
}  // namespace engine

namespace Korvane_UI {

// One hangar bay item: the mech's type icon and name, its condition bar with its text, the
// restore hint shown for a wreck, its three ability slots and the edit button. The parts are
// found by child name ("TypeIcon", "Name", "Status" with "SliderBG" and "Fill", "StatusText",
// "Restore", "AB1".."AB3", "ButtonEdit").
class UIUnitItem : public UIObject {
public:
    UIUnitItem() = default;
    explicit UIUnitItem(engine::Object* obj);

    static UIUnitItem Clone(const engine::Object& srcObj, const std::string& name,
                            const glm::vec3& posOffset);

    void SetIndex(std::int32_t i) { index = i; }
    void Init() override;

    std::int32_t index = 0;
    engine::Ref<engine::Image> imgTypeIcon;
    engine::Ref<engine::Text> labelName;
    engine::Ref<engine::Slider> sliderStatus;
    engine::Ref<engine::Text> labelStatus;
    engine::Ref<engine::Image> imgSliderBG;
    engine::Ref<engine::Image> sliderImage;
    engine::Ref<engine::Object> labelRestore;
    std::vector<UIButton> abButtonList;
    UIButton editButton;
};

}  // namespace Korvane_UI

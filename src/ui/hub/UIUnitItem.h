#pragma once

#include "ui/framework/UIButton.h"
#include "ui/framework/UIObject.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace engine {
class Image;
class Object;
class Slider;
class Text;
}  // namespace engine

namespace Korvane_UI {

// One hangar bay item: the mech's type icon and name, its condition bar, the hint shown
// instead of the bar for a wreck, the condition and repair-time texts, the edit button and
// three power-core sockets, one per ability. The parts are found among the direct children by
// name: "TypeIcon", "TextName", "SliderBG" (holding "Text", the wreck hint, and "Slider"),
// "TextStatus", "TextRepairDuration", "ButtonEdit", "ButtonHoverStatus" and "ButtonAB1" to
// "ButtonAB3". A socket press reports to the hangar screen with the bay's roster slot.
class UIUnitItem : public UIObject {
public:
    UIUnitItem();
    explicit UIUnitItem(engine::Object* obj);

    static UIUnitItem Clone(const engine::Object& srcObj, const std::string& name,
                            const glm::vec3& posOffset);

    void SetIndex(std::int32_t idx) { index = idx; }
    void Init() override;

    // Socket presses report (index, 1 to 3); pointing at a bay or a socket shows nothing.
    void OnABButton1(engine::Object* butObj, int pointerID);
    void OnABButton2(engine::Object* butObj, int pointerID);
    void OnABButton3(engine::Object* butObj, int pointerID);
    void OnHover(engine::Object* obj);
    void OnExit(engine::Object* obj);
    void OnHoverABButton1(engine::Object* obj);
    void OnHoverABButton2(engine::Object* obj);
    void OnHoverABButton3(engine::Object* obj);
    void OnExitABButton(engine::Object* obj);

    std::int32_t index = 0;
    engine::Ref<engine::Image> imgTypeIcon;
    engine::Ref<engine::Text> labelName;
    engine::Ref<engine::Image> imgSliderBG;
    engine::Ref<engine::Text> labelRestore;
    engine::Ref<engine::Text> labelStatus;
    engine::Ref<engine::Text> labelRDuration;
    engine::Ref<engine::Slider> sliderStatus;
    engine::Ref<engine::Image> sliderImage;
    UIButton editButton;
    UIObject hoverObj;
    std::vector<UIButton> abButtonList;  // always three entries, empty where the bay has none

    // The condition and repair texts last made for this bay and what they were made from, so
    // that the hangar's every-frame refresh formats them again only when the numbers change.
    float statusTextOf = std::numeric_limits<float>::quiet_NaN();
    std::string statusText;
    std::int32_t repairTextOf = std::numeric_limits<std::int32_t>::min();
    std::string repairText;
};

}  // namespace Korvane_UI

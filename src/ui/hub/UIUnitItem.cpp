/*
 * Binds one hangar bay item to its scene objects and passes socket presses on to the hangar
 * screen. Building an item from an object, directly or through Clone, ends in Init, which walks
 * the root's direct children, keeps a reference to each part whose name it knows and gives the
 * sockets their callbacks. The slot those callbacks report is read from index while Init runs, so
 * a later change of index reaches them only through another Init.
 */
#include "ui/hub/UIUnitItem.h"

#include "ui/framework/UI.h"
#include "ui/hub/UIHUBHanger.h"

#include "platform/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace Korvane_UI {

UIUnitItem::UIUnitItem() : abButtonList(3) {}

UIUnitItem::UIUnitItem(engine::Object* obj) : UIUnitItem() {
    rootObj = obj;
    Init();
}

UIUnitItem UIUnitItem::Clone(const engine::Object& srcObj, const std::string& name,
                             const glm::vec3& posOffset) {
    return UIUnitItem(&UI::Clone(srcObj, name, posOffset));
}

void UIUnitItem::Init() {
    UIObject::Init();
    // Starts again from three empty buttons, so a repeated Init keeps no socket of an earlier pass
    // and the vector has its three entries even when the return below is taken.
    abButtonList.assign(3, UIButton());
    if (!rectT) return;
    // The delegates keep the bay's slot, not the item: items are values that screens copy.
    const std::int32_t slot = index;
    const engine::Transform& t = rectT->GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) {
        engine::Object& child = t.Child(i)->GetObject();
        const std::string& n = child.Name();
        if (n == "TypeIcon") imgTypeIcon = child.GetComponent<engine::Image>();
        if (n == "TextName") labelName = child.GetComponent<engine::Text>();
        if (n == "TextStatus") labelStatus = child.GetComponent<engine::Text>();
        if (n == "TextRepairDuration") labelRDuration = child.GetComponent<engine::Text>();
        if (n == "ButtonEdit") editButton = UIButton(&child);
        if (n == "SliderBG") {
            imgSliderBG = child.GetComponent<engine::Image>();
            const engine::Transform& bg = child.GetTransform();
            for (int k = 0; k < bg.ChildCount(); ++k) {
                engine::Object& part = bg.Child(k)->GetObject();
                if (part.Name() == "Text") labelRestore = part.GetComponent<engine::Text>();
                if (part.Name() != "Slider") continue;
                sliderStatus = part.GetComponent<engine::Slider>();
                // The image kept is the one on the slider's fill rect; a slider without a fill
                // leaves sliderImage as it was.
                if (sliderStatus && sliderStatus->FillRect())
                    sliderImage =
                        sliderStatus->FillRect()->GetObject().GetComponent<engine::Image>();
            }
        }
        if (n == "ButtonHoverStatus") {
            hoverObj = UIObject(&child);
            hoverObj.SetCallback([](engine::Object*) {}, [](engine::Object*) {}, nullptr, nullptr);
        }
        // Names count from 1 and the vector from 0: "ButtonAB3" matches at k = 2, fills
        // abButtonList[2], and in slot 4 its press calls OnAbButton(4, 3).
        for (std::int32_t k = 0; k < 3; ++k) {
            if (n != "ButtonAB" + std::to_string(k + 1)) continue;
            UIButton& socket = abButtonList[static_cast<std::size_t>(k)];
            socket = UIButton(&child);
            socket.SetCallback(
                [](engine::Object*) {}, [](engine::Object*) {},
                [slot, k](engine::Object*, int) { UIHUBHanger::OnAbButton(slot, k + 1); }, nullptr);
        }
    }
}

// Reads index at the moment of the call, while the callbacks made in Init report the slot they
// captured; the two agree as long as index has not changed since Init.
void UIUnitItem::OnABButton1(engine::Object*, int) {
    UIHUBHanger::OnAbButton(index, 1);
}

void UIUnitItem::OnABButton2(engine::Object*, int) {
    UIHUBHanger::OnAbButton(index, 2);
}

void UIUnitItem::OnABButton3(engine::Object*, int) {
    UIHUBHanger::OnAbButton(index, 3);
}

void UIUnitItem::OnHover(engine::Object*) {}
void UIUnitItem::OnExit(engine::Object*) {}
void UIUnitItem::OnHoverABButton1(engine::Object*) {}
void UIUnitItem::OnHoverABButton2(engine::Object*) {}
void UIUnitItem::OnHoverABButton3(engine::Object*) {}
void UIUnitItem::OnExitABButton(engine::Object*) {}

}  // namespace Korvane_UI

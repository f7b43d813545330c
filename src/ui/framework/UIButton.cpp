/*
 * Wraps a scene object as a button by collecting its toolkit button, its canvas group and those
 * direct children that carry known names, on top of what UIObject collects. Init does this lookup
 * once, so the references describe the children as they were at that moment. SetCallback also
 * hands the toolkit button to the pointer receiver, which needs it to decide whether a cue sounds.
 */
#include "ui/framework/UIButton.h"

#include "ui/framework/UI.h"
#include "ui/framework/UIItemCallback.h"

#include "platform/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Korvane_UI {

// The base is default-built and the root set here, so that this class's Init does the whole
// lookup; a virtual call inside UIObject's own constructor would reach only UIObject::Init.
UIButton::UIButton(engine::Object* obj) {
    rootObj = obj;
    Init();
}

UIButton UIButton::Clone(const engine::Object& srcObj, const std::string& name,
                         const glm::vec3& posOffset) {
    return UIButton(&UI::Clone(srcObj, name, posOffset));
}

void UIButton::Init() {
    UIObject::Init();
    engine::Object* obj = rootObj.Get();
    if (!obj) return;
    button = obj->GetComponent<engine::Button>();
    canvasG = obj->GetComponent<engine::CanvasGroup>();
    const engine::Transform& t = obj->GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) {
        engine::Object& child = t.Child(i)->GetObject();
        const std::string& n = child.Name();
        if (n == "TextAlt") labelAlt = child.GetComponent<engine::Text>();
        if (n == "TextAlt2") labelAlt2 = child.GetComponent<engine::Text>();
        if (n == "ImageAlt") imgIconAlt = child.GetComponent<engine::Image>();
        if (n == "HoverHighlight") imgHoverHighlight = child.GetComponent<engine::Image>();
        if (n == "DisableHighlight") imgDisHighlight = child.GetComponent<engine::Image>();
        if (n == "Highlight") imgHighlight = child.GetComponent<engine::Image>();
    }
}

void UIButton::SetCallback(Callback enter, Callback exit, CallbackInputDependent down,
                           CallbackInputDependent up) {
    UIObject::SetCallback(std::move(enter), std::move(exit), std::move(down), std::move(up));
    // Has to follow the base call, which finds or adds the receiver; without a root object there
    // is none.
    if (itemCallback) itemCallback->SetButton(button.Get());
}

void UIButton::SetInteractable(bool flag) {
    static constexpr glm::vec4 kDimmed{0.5f, 0.5f, 0.5f, 1.0f};
    if (button) button->SetInteractable(flag);
    if (label) label->SetTint(flag ? glm::vec4(1.0f) : kDimmed);
}

void UIButton::SetActive(bool flag) {
    if (flag) {
        // A button hidden while one of these marks was lit would otherwise come back with it lit.
        // The selected mark is left as it was.
        if (imgHoverHighlight) imgHoverHighlight->SetEnabled(false);
        if (imgDisHighlight) imgDisHighlight->SetEnabled(false);
    }
    UIObject::SetActive(flag);
}

}  // namespace Korvane_UI

#include "ui/battle/UITextOverlay.h"

#include "platform/Reset.h"

namespace Korvane_UI {

engine::Ref<UITextOverlay> UITextOverlay::instance;

KORVANE_REGISTER_RESET(UITextOverlay) {
    UITextOverlay::instance = nullptr;
}

void UITextOverlay::OnCreate() {
    instance = this;
}

glm::vec4 UITextOverlay::GetColorHullN() {
    const UITextOverlay* s = instance.Get();
    return s ? s->colorHullN : glm::vec4(1.0f, 0.0f, 0.0f, 1.0f);
}
glm::vec4 UITextOverlay::GetColorShieldN() {
    const UITextOverlay* s = instance.Get();
    return s ? s->colorShieldN : glm::vec4(1.0f);
}
glm::vec4 UITextOverlay::GetColorHullP() {
    const UITextOverlay* s = instance.Get();
    return s ? s->colorHullP : glm::vec4(0.0f, 1.0f, 0.0f, 1.0f);
}
glm::vec4 UITextOverlay::GetColorShieldP() {
    const UITextOverlay* s = instance.Get();
    return s ? s->colorShieldP : glm::vec4(1.0f);
}

}  // namespace Korvane_UI

#include "ui/hub/UIHUBCrew.h"

#include "platform/Reset.h"

namespace Korvane_UI {

engine::Ref<UIHUBCrew> UIHUBCrew::instance;

KORVANE_REGISTER_RESET(UIHUBCrew) {
    UIHUBCrew::instance = nullptr;
}

void UIHUBCrew::OnCreate() {
    UIScreen::OnCreate();
    instance = this;
}

void UIHUBCrew::Show() {
    if (instance) instance->_Show();
}

void UIHUBCrew::Hide() {
    if (instance) instance->_Hide(0.25f);
}

}  // namespace Korvane_UI

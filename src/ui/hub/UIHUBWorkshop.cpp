#include "ui/hub/UIHUBWorkshop.h"

#include "platform/Object.h"
#include "platform/Reset.h"

namespace Korvane_UI {

engine::Ref<UIHUBWorkshop> UIHUBWorkshop::instance;

KORVANE_REGISTER_RESET(UIHUBWorkshop) {
    UIHUBWorkshop::instance = nullptr;
}

void UIHUBWorkshop::OnCreate() {
    UIScreen::OnCreate();
    instance = this;
}

void UIHUBWorkshop::OnFirstFrame() {
    UIScreen::OnFirstFrame();
    GetObject().SetActive(false);
}

void UIHUBWorkshop::Show() {
    if (instance) instance->_Show();
}

void UIHUBWorkshop::Hide() {
    if (instance) instance->_Hide(0.25f);
}

}  // namespace Korvane_UI

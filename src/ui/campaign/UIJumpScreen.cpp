#include "ui/campaign/UIJumpScreen.h"

#include "platform/Object.h"
#include "platform/Reset.h"

namespace Korvane_UI {

engine::Ref<UIJumpScreen> UIJumpScreen::instance;

KORVANE_REGISTER_RESET(UIJumpScreen) {
    UIJumpScreen::instance = nullptr;
}

void UIJumpScreen::OnCreate() {
    UIScreen::OnCreate();
    instance = this;
}

void UIJumpScreen::OnFirstFrame() {
    UIScreen::OnFirstFrame();
    thisObj->SetActive(false);
}

void UIJumpScreen::Show() {
    if (UIJumpScreen* self = instance.Get()) self->_Show();
}

}  // namespace Korvane_UI

#include "ui/frontend/UIGameOver.h"

#include "platform/Reset.h"

namespace Korvane_UI {

engine::Ref<UIGameOver> UIGameOver::instance;

KORVANE_REGISTER_RESET(UIGameOver) {
    UIGameOver::instance = {};
}

void UIGameOver::OnCreate() {
    UIScreen::OnCreate();
    instance = this;
}

void UIGameOver::Show(const std::string& text1, const std::string& text2) {
    if (!instance) return;
    instance->lbTitle = text1;
    instance->lbContent = text2;
    instance->shown = true;
    instance->_Show();
}

}  // namespace Korvane_UI

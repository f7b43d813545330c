#include "ui/hub/UIHUBInventory.h"

#include "platform/Reset.h"

namespace Korvane_UI {

engine::Ref<UIHUBInventory> UIHUBInventory::instance;

KORVANE_REGISTER_RESET(UIHUBInventory) {
    UIHUBInventory::instance = nullptr;
}

void UIHUBInventory::OnCreate() {
    UIScreen::OnCreate();
    instance = this;
}

void UIHUBInventory::Show() {
    if (instance) instance->_Show();
}

void UIHUBInventory::Hide() {
    if (instance) instance->_Hide(0.25f);
}

}  // namespace Korvane_UI

#include "ui/hub/UIShop.h"

#include "core/KVShop.h"

#include "platform/Reset.h"

namespace Korvane_UI {

engine::Ref<UIShop> UIShop::instance;

KORVANE_REGISTER_RESET(UIShop) {
    UIShop::instance = nullptr;
}

void UIShop::OnCreate() {
    UIScreen::OnCreate();
    instance = this;
}

void UIShop::Show(std::shared_ptr<Korvane::KVShop> shop) {
    UIShop* self = instance.Get();
    if (!self) return;
    self->shop = std::move(shop);
    self->_Show();
}

}  // namespace Korvane_UI

#include "ui/hub/UIHUBHanger.h"

#include "core/KVUnitManager.h"

#include "platform/Reset.h"

namespace Korvane_UI {

engine::Ref<UIHUBHanger> UIHUBHanger::instance;

KORVANE_REGISTER_RESET(UIHUBHanger) {
    UIHUBHanger::instance = nullptr;
}

void UIHUBHanger::OnCreate() {
    instance = this;
}

void UIHUBHanger::UpdatePowerCoreDisplay() {
    UIHUBHanger* self = instance.Get();
    if (!self) return;
    self->shownSpareCores = Korvane::KVUnitManager::GetAvailablePowerCoreCount();
    self->shownTotalCores = Korvane::KVUnitManager::GetTotalPowerCore();
}

}  // namespace Korvane_UI

#include "ui/hub/UIHUBHanger.h"

#include "core/KVUnitManager.h"

#include "platform/Reset.h"

namespace Korvane_UI {

engine::Ref<UIHUBHanger> UIHUBHanger::instance;

KORVANE_REGISTER_RESET(UIHUBHanger) {
    UIHUBHanger::instance = nullptr;
}

void UIHUBHanger::OnCreate() {
    UIScreen::OnCreate();
    instance = this;
}

void UIHUBHanger::Show(bool launch) {
    UIHUBHanger* self = instance.Get();
    if (!self) return;
    self->launchMode = launch;
    self->_Show();
}

void UIHUBHanger::Hide() {
    if (instance) instance->_Hide(0.25f);
}

void UIHUBHanger::UpdatePowerCoreDisplay() {
    UIHUBHanger* self = instance.Get();
    if (!self) return;
    self->shownSpareCores = Korvane::KVUnitManager::GetAvailablePowerCoreCount();
    self->shownTotalCores = Korvane::KVUnitManager::GetTotalPowerCore();
}

void UIHUBHanger::UnlockSlot(std::int32_t index) {
    UIHUBHanger* self = instance.Get();
    if (!self || (index != 3 && index != 4)) return;
    self->lockCoverShown[index - 3] = false;
}

}  // namespace Korvane_UI

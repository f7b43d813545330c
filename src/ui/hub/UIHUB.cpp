#include "ui/hub/UIHUB.h"

#include "core/TimeControl.h"
#include "ui/campaign/UITopPanel.h"
#include "ui/framework/UIMain.h"

#include "platform/Reset.h"

namespace Korvane_UI {

engine::Ref<UIHUB> UIHUB::instance;

KORVANE_REGISTER_RESET(UIHUB) {
    UIHUB::instance = nullptr;
}

void UIHUB::OnCreate() {
    UIScreen::OnCreate();
    instance = this;
}

void UIHUB::Show() {
    UIHUB* self = instance.Get();
    if (!self) return;
    self->showing = true;
    self->_Show();
}

void UIHUB::Hide() {
    UIHUB* self = instance.Get();
    if (!self) return;
    self->showing = false;
    self->_Hide(0.25f);
}

void UIHUB::HideForBattle() {
    Hide();
}

void UIHUB::DeactivateStarmapElement() {
    UIMain::SetSMCamTilt(false);
    Korvane::TimeControl::PauseGame();
    UITopPanel::SetTimeControlStatus(false);
}

UIHUB::_HUBTab UIHUB::GetCurrentTab() {
    return instance ? instance->currentTab : _HUBTab::None;
}

}  // namespace Korvane_UI

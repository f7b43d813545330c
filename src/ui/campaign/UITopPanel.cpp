#include "ui/campaign/UITopPanel.h"

#include "core/TimeControl.h"

#include "platform/Reset.h"

namespace Korvane_UI {

engine::Ref<UITopPanel> UITopPanel::instance;

KORVANE_REGISTER_RESET(UITopPanel) {
    UITopPanel::instance = {};
}

void UITopPanel::OnCreate() {
    UIScreen::OnCreate();
    instance = this;
}

void UITopPanel::UpdatePauseButton() {
    if (instance) instance->pauseHighlight = Korvane::TimeControl::IsPaused();
}

void UITopPanel::SetFFButtonStatus(bool flag) {
    if (instance) instance->disableTimeControl = !flag;
}

bool UITopPanel::IsTimeControlDisabled() {
    return instance && instance->disableTimeControl;
}

void UITopPanel::LowSupplyWarning(bool flag) {
    if (instance) instance->showWarning = flag;
}

void UITopPanel::GainPowerCore() {
    if (instance) ++instance->powerCoreBanners;
}

engine::Text* UITopPanel::GetBattleRoundText() {
    return nullptr;
}

}  // namespace Korvane_UI

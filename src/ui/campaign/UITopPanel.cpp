#include "ui/campaign/UITopPanel.h"

#include "core/TimeControl.h"

#include "platform/Log.h"
#include "platform/Reset.h"

#include <string>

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

void UITopPanel::SetOptionButtonStatus(bool flag) {
    engine::Log::Info(std::string("SetOptionButtonStatus ") + (flag ? "True" : "False"));
    if (instance) instance->disableOption = !flag;
}

void UITopPanel::LowSupplyWarning(bool flag) {
    if (instance) instance->showWarning = flag;
}

void UITopPanel::GainPowerCore() {
    if (instance) ++instance->powerCoreBanners;
}

}  // namespace Korvane_UI

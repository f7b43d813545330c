#include "ui/campaign/UITutorial.h"

#include "core/MainControl.h"

#include "platform/Log.h"
#include "platform/Reset.h"
#include "platform/Routine.h"

namespace Korvane_UI {

bool UITutorial::showTutorial = true;
bool UITutorial::tutFirst = false;
bool UITutorial::showing = false;
std::string UITutorial::titleText;
std::int32_t UITutorial::pageIdx = -1;

KORVANE_REGISTER_RESET(UITutorial) {
    UITutorial::showTutorial = true;
    UITutorial::tutFirst = false;
    UITutorial::showing = false;
    UITutorial::titleText.clear();
    UITutorial::pageIdx = -1;
}

namespace {

engine::Routine OpenAfter(float delay) {
    co_await engine::WaitSeconds{delay};
    UITutorial::showing = true;
    engine::Log::Info("tutorial " + UITutorial::titleText);
}

}  // namespace

bool UITutorial::ShowTutorial() {
    return showTutorial;
}

void UITutorial::SetShowTutorial(bool flag) {
    showTutorial = flag;
}

bool UITutorial::IsShowing() {
    return showing;
}

bool UITutorial::IsShowingSM() {
    return false;
}

void UITutorial::ShowFirst(float delay) {
    if (!showTutorial || tutFirst) return;
    tutFirst = true;
    titleText = "Tutorial";
    pageIdx = 0;
    if (!showing) Korvane::MainControl::RunRoutine(OpenAfter(delay));
}

}  // namespace Korvane_UI

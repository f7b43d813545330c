#include "ui/campaign/UITutorial.h"

#include "core/MainControl.h"

#include "platform/Log.h"
#include "platform/Reset.h"
#include "platform/Routine.h"
#include "platform/Settings.h"

namespace Korvane_UI {

bool UITutorial::showTutorial = true;
bool UITutorial::tutFirst = false;
bool UITutorial::showing = false;
std::string UITutorial::titleText;
std::int32_t UITutorial::pageIdx = -1;

namespace {
bool loaded = false;  // the seen flags were read in this program run
}

KORVANE_REGISTER_RESET(UITutorial) {
    loaded = false;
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

bool UITutorial::ToggleShowTutorial() {
    showTutorial = !showTutorial;
    return showTutorial;
}

void UITutorial::ResetTutorial() {
    engine::Log::Info("Tutorial has been reset");
    tutFirst = false;
    Save();
}

void UITutorial::Load() {
    if (loaded) return;
    loaded = true;
    tutFirst = engine::Settings::GetInt("Tut_First", 0) > 0;
}

void UITutorial::Save() {
    for (const char* page : {"Tut_First", "Tut_Resource", "Tut_Starmap", "Tut_Time", "Tut_Hub",
                             "Tut_Hanger", "Tut_Crew", "Tut_Workshop", "Tut_MechView",
                             "Tut_Contract", "Tut_Battle", "Tut_Collectible"})
        engine::Settings::SetInt(page, 0);
    // The first page is the one page that can have been shown yet.
    engine::Settings::SetInt("Tut_First", tutFirst ? 1 : 0);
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

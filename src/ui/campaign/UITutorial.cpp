#include "ui/campaign/UITutorial.h"

#include "platform/Reset.h"
#include "platform/Settings.h"

namespace Korvane_UI {

bool UITutorial::showTutorial = true;

KORVANE_REGISTER_RESET(UITutorial) {
    UITutorial::showTutorial = true;
}

bool UITutorial::ShowTutorial() {
    return showTutorial;
}

void UITutorial::SetShowTutorial(bool flag) {
    showTutorial = flag;
}

void UITutorial::Save() {
    for (const char* page : {"Tut_First", "Tut_Resource", "Tut_Starmap", "Tut_Time", "Tut_Hub",
                             "Tut_Hanger", "Tut_Crew", "Tut_Workshop", "Tut_MechView",
                             "Tut_Contract", "Tut_Battle", "Tut_Collectible"})
        engine::Settings::SetInt(page, 0);
}

bool UITutorial::IsShowingSM() {
    return false;
}

}  // namespace Korvane_UI

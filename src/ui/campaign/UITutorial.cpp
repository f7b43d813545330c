#include "ui/campaign/UITutorial.h"

#include "platform/Reset.h"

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

bool UITutorial::IsShowingSM() {
    return false;
}

void UITutorial::ShowBattleCollectible(float /*delay*/) {}

}  // namespace Korvane_UI

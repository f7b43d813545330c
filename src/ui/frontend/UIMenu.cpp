#include "ui/frontend/UIMenu.h"

#include "ui/campaign/UITutorial.h"
#include "ui/frontend/UILoadingScreen.h"

#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/Time.h"

namespace Korvane_UI {

engine::Ref<UIMenu> UIMenu::instance;

KORVANE_REGISTER_RESET(UIMenu) {
    UIMenu::instance = nullptr;
}

void UIMenu::OnCreate() {
    UIScreen::OnCreate();
    instance = this;
    if (isMainMenu) UITutorial::Load();
}

void UIMenu::OnFirstFrame() {
    UIScreen::OnFirstFrame();
    if (isMainMenu) {
        UILoadingScreen::LoadingDone();
        _Show(true);
        return;
    }
    GetObject().SetActive(false);
}

void UIMenu::Show() {
    UIMenu* self = instance.Get();
    if (!self) return;
    engine::Time::SetTimeScale(0.0f);
    self->showing = true;
    self->_Show();
}

void UIMenu::Hide() {
    UIMenu* self = instance.Get();
    if (!self) return;
    engine::Time::SetTimeScale(1.0f);
    self->showing = false;
    self->inSubScreen = false;
    self->_Hide(0.25f);
}

bool UIMenu::IsShowing() {
    return instance && instance->showing;
}

bool UIMenu::InSubScreen() {
    return instance && instance->inSubScreen;
}

}  // namespace Korvane_UI

/*
 * Runs the about screen through a class-wide instance that OnCreate sets and the static Show and
 * Hide use. The screen deactivates itself on its first frame and waits for Show; Back and Escape
 * share one handler.
 */
#include "ui/frontend/UIAbout.h"

#include "ui/frontend/UIMenu.h"

#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/input/Input.h"

namespace Korvane_UI {

engine::Ref<UIAbout> UIAbout::instance;

KORVANE_REGISTER_RESET(UIAbout) {
    UIAbout::instance = nullptr;
}

void UIAbout::OnCreate() {
    UIScreen::OnCreate();
    instance = this;
    buttonBack.Init();
    buttonBack.SetCallback(
        nullptr, nullptr, [this](engine::Object* o, int id) { OnBackButton(o, id); }, nullptr);
}

void UIAbout::OnFirstFrame() {
    thisObj->SetActive(false);
}

void UIAbout::_Show() {
    buttonBack.SetActive(true);
    UIScreen::_Show();
}

void UIAbout::OnUpdate() {
    // OnBackButton ignores both arguments, so null and 0 will do here.
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) OnBackButton(nullptr, 0);
}

void UIAbout::Show() {
    if (UIAbout* self = instance.Get()) self->_Show();
}

void UIAbout::Hide() {
    UIMenu::QuitSubScreen();
    if (UIAbout* self = instance.Get()) self->_Hide(0.25f);
}

void UIAbout::OnBackButton(engine::Object*, int) {
    // Hide leaves the sub-screen state through UIMenu before the menu is shown again.
    Hide();
    UIMenu::Show();
}

}  // namespace Korvane_UI

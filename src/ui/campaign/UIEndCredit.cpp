/*
 * Shows the credits and accepts a key press only once readyToSkip is up. _Show raises it at once
 * in the menu and through ReadyAfterDelay otherwise; OnUpdate then either hides the screen or
 * starts the routine that loads the menu.
 */
#include "ui/campaign/UIEndCredit.h"

#include "quests/framework/QuestManager.h"
#include "ui/frontend/UILoadingScreen.h"

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/input/Input.h"

namespace Korvane_UI {

engine::Ref<UIEndCredit> UIEndCredit::instance;

KORVANE_REGISTER_RESET(UIEndCredit) {
    UIEndCredit::instance = nullptr;
}

void UIEndCredit::OnCreate() {
    UIScreen::OnCreate();
    if (continueObj) continueObj->SetActive(false);
    instance = this;
    Korvane::QuestManager::onEndCreditE.Add(this, [this] {
        if (instance.Get() == this) Show();
    });
}

void UIEndCredit::OnFirstFrame() {
    UIScreen::OnFirstFrame();
    thisObj->SetActive(false);
}

void UIEndCredit::_Show() {
    UIScreen::_Show();
    if (isMenu) {
        readyToSkip = true;
        if (continueObj) continueObj->SetActive(true);
        return;
    }
    StartRoutine(ReadyAfterDelay());
}

engine::Routine UIEndCredit::ReadyAfterDelay() {
    co_await engine::WaitSeconds{2.5};
    readyToSkip = true;
    if (continueObj) continueObj->SetActive(true);
}

void UIEndCredit::OnUpdate() {
    // A key pressed too early is dropped, not remembered.
    if (!engine::Input::AnyKeyDown() || !readyToSkip) return;
    if (isMenu) {
        Hide();
        return;
    }
    // Lowered before the routine starts, so a key pressed during its 0.25 s wait cannot start a
    // second load.
    readyToSkip = false;
    StartRoutine(NextSceneRoutine());
}

engine::Routine UIEndCredit::NextSceneRoutine() {
    engine::Log::Info("LoadNextScene   ");
    co_await engine::WaitSeconds{0.25};
    UILoadingScreen::LoadMenu();
    engine::Log::Info("LoadNextScene   ");
}

void UIEndCredit::Show() {
    if (UIEndCredit* self = instance.Get()) self->_Show();
}

void UIEndCredit::Hide() {
    UIEndCredit* self = instance.Get();
    if (!self) return;
    // Lowered again, so the next opening has to go through _Show to raise it.
    self->readyToSkip = false;
    if (self->continueObj) self->continueObj->SetActive(false);
    self->_Hide(0.25f);
}

}  // namespace Korvane_UI

/*
 * Shows the end-of-game screen when MainControl raises its game over event, with the title and
 * text the event carries. OnCreate sets the instance and subscribes, and the first frame
 * deactivates the object until the event comes. Show and Hide pair the screen's fade with a blur
 * fade in the matching direction.
 */
#include "ui/frontend/UIGameOver.h"

#include "core/MainControl.h"
#include "ui/framework/UIMain.h"
#include "ui/frontend/UILoadingScreen.h"

#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/ui/Text.h"

namespace Korvane_UI {

engine::Ref<UIGameOver> UIGameOver::instance;

KORVANE_REGISTER_RESET(UIGameOver) {
    UIGameOver::instance = {};
}

void UIGameOver::OnCreate() {
    UIScreen::OnCreate();
    buttonRestart.Init();
    buttonRestart.SetCallback(
        nullptr, nullptr, [this](engine::Object* o, int id) { OnRestartButton(o, id); }, nullptr);
    buttonMenu.Init();
    buttonMenu.SetCallback(
        nullptr, nullptr, [this](engine::Object* o, int id) { OnMenuButton(o, id); }, nullptr);
    instance = this;
    Korvane::MainControl::onGameOverE.Add(
        this, [this](const std::string& title, const std::string& text) {
            // Show is static and acts on the current instance, so a subscriber that is no longer
            // the instance must stay quiet, or one event would start the show twice.
            if (instance.Get() == this) Show(title, text);
        });
}

void UIGameOver::OnFirstFrame() {
    UIScreen::OnFirstFrame();
    thisObj->SetActive(false);
}

void UIGameOver::Show(const std::string& text1, const std::string& text2) {
    UIGameOver* self = instance.Get();
    if (!self) return;
    if (self->lbTitle) self->lbTitle->SetText(text1);
    if (self->lbContent) self->lbContent->SetText(text2);
    UIMain::FadeBlur(0.0f, 2.0f);
    self->_Show();
}

void UIGameOver::Hide() {
    UIGameOver* self = instance.Get();
    if (!self) return;
    // Mirrors the pair of values in Show; change both together, or the blur will jump when the
    // screen closes.
    UIMain::FadeBlur(2.0f, 0.0f);
    self->_Hide(0.25f);
}

void UIGameOver::OnRestartButton(engine::Object*, int) {}

void UIGameOver::OnMenuButton(engine::Object*, int) {
    UILoadingScreen::LoadMenu();
}

}  // namespace Korvane_UI

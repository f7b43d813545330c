/*
 * Serves one pop-up object to callers that open it through static functions, by way of instance.
 * Show1 and Show2 write the texts, store the callbacks and switch on the buttons of their form; a
 * release on a button then reaches its handler, which runs the stored callback and hides the
 * pop-up. OnCreate also opens two indirect ways in: the confirm event of HUBHangerView leads to
 * Show2, and ScreenState gets IsOn as its answer to PopUpOn.
 */
#include "ui/frontend/UIPopUp.h"

#include "core/HUBHangerView.h"
#include "presentation/AudioManager.h"
#include "presentation/ScreenState.h"

#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/ui/Text.h"

namespace Korvane_UI {

engine::Ref<UIPopUp> UIPopUp::instance;

KORVANE_REGISTER_RESET(UIPopUp) {
    UIPopUp::instance = nullptr;
}

namespace {

void SetLabel(UIButton& button, const std::string& text) {
    if (button.label) button.label->SetText(text);
}

void Bind(UIButton& button, UIPopUp* popUp, void (UIPopUp::*handler)()) {
    if (!button.rootObj) return;  // a form without this button
    button.Init();
    // The callback keeps a Ref and asks it at each release, so the handler runs only while the Ref
    // still yields a pop-up.
    const engine::Ref<UIPopUp> self(popUp);
    button.SetCallback(nullptr, nullptr, nullptr, [self, handler](engine::Object*, int) {
        if (UIPopUp* p = self.Get()) (p->*handler)();
    });
}

}  // namespace

void UIPopUp::OnCreate() {
    UIScreen::OnCreate();
    Bind(buttonContinue, this, &UIPopUp::OnContinueButton);
    Bind(buttonConfirm, this, &UIPopUp::OnConfirmButton);
    Bind(buttonCancel, this, &UIPopUp::OnCancelButton);
    instance = this;
    Korvane::HUBHangerView::onConfirmE.Add(
        this, [this](const std::string& msg, Callback confirm, Callback cancel,
                     const std::string& text1, const std::string& text2) {
            // Show2 works on instance whichever listener calls it, so only the pop-up that is
            // instance answers; with two listening, one event would otherwise open it twice.
            if (instance.Get() == this)
                Show2(msg, std::move(confirm), std::move(cancel), text1, text2);
        });
    Korvane::ScreenState::SetAnswer(Korvane::ScreenState::Ask::PopUpOn, this,
                                    [] { return IsOn(); });
}

void UIPopUp::OnFirstFrame() {
    UIScreen::OnFirstFrame();
    GetObject().SetActive(false);
}

void UIPopUp::Show1(const std::string& msg, Callback cb, const std::string& butText) {
    UIPopUp* self = instance.Get();
    if (!self) return;
    if (self->labelMsg) self->labelMsg->SetText(msg);
    SetLabel(self->buttonContinue, butText);
    // The continue form uses the same field as the confirm button, which it hides. cancelCallback
    // keeps its earlier value here, out of reach behind the hidden cancel button.
    self->confirmCallback = std::move(cb);
    if (self->buttonContinue.rootObj) self->buttonContinue.SetActive(true);
    if (self->buttonConfirm.rootObj) self->buttonConfirm.SetActive(false);
    if (self->buttonCancel.rootObj) self->buttonCancel.SetActive(false);
    Korvane::AudioManager::PlayPopUpMenu();
    self->_Show(true);
}

void UIPopUp::Show2(const std::string& msg, Callback cbConfirm, Callback cbCancel,
                    const std::string& butText1, const std::string& butText2) {
    UIPopUp* self = instance.Get();
    if (!self) return;
    if (self->labelMsg) self->labelMsg->SetText(msg);
    SetLabel(self->buttonConfirm, butText1);
    SetLabel(self->buttonCancel, butText2);
    self->confirmCallback = std::move(cbConfirm);
    self->cancelCallback = std::move(cbCancel);
    if (self->buttonContinue.rootObj) self->buttonContinue.SetActive(false);
    if (self->buttonConfirm.rootObj) self->buttonConfirm.SetActive(true);
    if (self->buttonCancel.rootObj) self->buttonCancel.SetActive(true);
    Korvane::AudioManager::PlayPopUpMenu();
    self->_Show(true);
}

void UIPopUp::Hide() {
    if (UIPopUp* self = instance.Get()) self->_Hide(0.0f);
}

bool UIPopUp::IsOn() {
    // The test of instance comes first, so a scene without a pop-up gets false. UIMenuSave relies
    // on this before it acts on Escape.
    return instance && instance->GetObject().ActiveSelf();
}

void UIPopUp::OnContinueButton() {
    // Copied first: the callback may open the pop-up again with new callbacks.
    const Callback cb = confirmCallback;
    if (cb) cb();
    Hide();
}

void UIPopUp::OnConfirmButton() {
    // Assigning to confirmCallback while it runs would destroy the function being executed, so the
    // call goes through a copy here too.
    const Callback cb = confirmCallback;
    if (cb) cb();
    Hide();
}

void UIPopUp::OnCancelButton() {
    const Callback cb = cancelCallback;
    // Calling an empty std::function throws, hence the test; a null cancel callback, as UIMenuSave
    // passes, makes the button just close the pop-up.
    if (cb) cb();
    Hide();
}

}  // namespace Korvane_UI

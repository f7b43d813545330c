/*
 * Carries a click on a save slot through to the change of scene. The clicked object is matched
 * against the buttons' root objects, its index is kept in currentIdx, and the load either starts
 * at once or first passes through the confirmation popup; ConfirmLoad then reads the same index
 * back. The static entry points reach the screen through instance, which OnCreate sets, and leave
 * the screen alone while it is null.
 */
#include "ui/frontend/UIMenuLoad.h"

#include "core/MainControl.h"
#include "save/KVSave.h"
#include "ui/frontend/UILoadingScreen.h"
#include "ui/frontend/UIMenu.h"
#include "ui/frontend/UIMenuSave.h"
#include "ui/frontend/UIPopUp.h"

#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/input/Input.h"

#include <algorithm>

namespace Korvane_UI {

engine::Ref<UIMenuLoad> UIMenuLoad::instance;

KORVANE_REGISTER_RESET(UIMenuLoad) {
    UIMenuLoad::instance = nullptr;
}

void UIMenuLoad::OnCreate() {
    UIScreen::OnCreate();
    instance = this;
}

void UIMenuLoad::OnFirstFrame() {
    UIScreen::OnFirstFrame();
    for (UIButton& b : loadButtonList) {
        b.Init();
        b.SetCallback(
            nullptr, nullptr, [](engine::Object* obj, int) { OnLoadButton(obj); }, nullptr);
    }
    buttonBack.Init();
    buttonBack.SetCallback(
        nullptr, nullptr, [this](engine::Object* obj, int id) { OnBackButton(obj, id); }, nullptr);
    // Switched off only after the buttons above have been wired.
    thisObj->SetActive(false);
}

void UIMenuLoad::_Show() {
    // The summaries are refreshed at each show, so a save written since the last visit appears;
    // the button's index is passed on as the slot number.
    for (std::size_t i = 0; i < loadButtonList.size(); ++i)
        UIMenuSave::RefreshSlot(loadButtonList[i], static_cast<std::int32_t>(i));
    buttonBack.SetActive(true);
    UIScreen::_Show();
}

void UIMenuLoad::OnUpdate() {
    // While the confirmation is up, Escape belongs to it.
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape) && !UIPopUp::IsOn())
        OnBackButton(nullptr, 0);
}

void UIMenuLoad::Show() {
    if (UIMenuLoad* self = instance.Get()) self->_Show();
}

void UIMenuLoad::Hide() {
    UIMenu::QuitSubScreen();
    if (UIMenuLoad* self = instance.Get()) self->_Hide(0.25f);
}

void UIMenuLoad::OnBackButton(engine::Object*, int) {
    Hide();
    UIMenu::Show();
}

void UIMenuLoad::OnLoadButton(engine::Object* button) {
    UIMenuLoad* self = instance.Get();
    if (!self) return;
    const auto& list = self->loadButtonList;
    const auto found = std::find_if(list.begin(), list.end(), [button](const UIButton& b) {
        return b.rootObj.Get() == button;
    });
    // Kept in the member because the popup's confirm callback runs later and takes no argument.
    if (found != list.end()) self->currentIdx = static_cast<std::int32_t>(found - list.begin());
    // A slot without a save ends the click here, before any popup.
    if (!Korvane::KVSave::IsSaveExist(self->currentIdx)) return;
    if (Korvane::MainControl::IronMan()) {
        ConfirmLoad();
        return;
    }
    UIPopUp::Show2(
        "Any unsaved progress will be lost\nAre you sure?", [] { ConfirmLoad(); }, nullptr,
        "Confirm", "Cancel");
}

void UIMenuLoad::ConfirmLoad() {
    UIMenuLoad* self = instance.Get();
    if (!self) return;
    // The slot number travels in a static of MainControl, so it is written before the scene load
    // is requested.
    Korvane::KVSave::loadLegacy = false;
    Korvane::MainControl::loadSlotIdx = self->currentIdx;
    UILoadingScreen::LoadGameScene(false);
}

}  // namespace Korvane_UI

/*
 * Fills one button per manual slot and carries a press through to a save or a new campaign. A
 * press runs OnSaveButton, which keeps the slot in currentIdx and then either goes straight to
 * ConfirmSaveSlot or puts the pop-up's question in between. ConfirmSaveSlot reads the slot back
 * from currentIdx, since no slot is handed to it, and isMainMenu decides there what the choice
 * leads to. Both steps are static and reach the screen through instance, so they do nothing until
 * OnCreate has set it.
 */
#include "ui/frontend/UIMenuSave.h"

#include "save/KVSave.h"
#include "ui/framework/UIMain.h"
#include "ui/frontend/UIMenu.h"
#include "ui/frontend/UIMenuFactionSelect.h"
#include "ui/frontend/UIPopUp.h"

#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace Korvane_UI {

engine::Ref<UIMenuSave> UIMenuSave::instance;

KORVANE_REGISTER_RESET(UIMenuSave) {
    UIMenuSave::instance = nullptr;
}

namespace {
constexpr glm::vec4 kAmber{1.0f, 200.0f / 255.0f, 100.0f / 255.0f, 1.0f};
constexpr glm::vec4 kGrey{100.0f / 255.0f, 100.0f / 255.0f, 100.0f / 255.0f, 1.0f};
}  // namespace

void UIMenuSave::RefreshSlot(UIButton& button, std::int32_t slot) {
    // One read of the slot's file answers all three; it is read again at every refresh, so a
    // save made since shows.
    const Korvane::SaveSlot::Summary summary = Korvane::KVSave::GetSlotSummary(slot);
    if (button.labelAlt) button.labelAlt->SetText("- " + summary.info);
    if (button.labelAlt2) button.labelAlt2->SetText(summary.ironman ? "Ironman" : "");
    button.SetActive(true);
    if (button.labelAlt) button.labelAlt->SetColor(summary.exists ? kAmber : kGrey);
}

void UIMenuSave::OnCreate() {
    UIScreen::OnCreate();
    instance = this;
}

void UIMenuSave::OnFirstFrame() {
    UIScreen::OnFirstFrame();
    for (UIButton& b : saveButtonList) {
        b.Init();
        b.SetCallback(
            nullptr, nullptr, [](engine::Object* obj, int) { OnSaveButton(obj); }, nullptr);
    }
    buttonBack.Init();
    buttonBack.SetCallback(
        nullptr, nullptr, [this](engine::Object* obj, int id) { OnBackButton(obj, id); }, nullptr);
    thisObj->SetActive(false);
}

void UIMenuSave::_Show() {
    // The same ManualAt mapping turns a press back into a slot in OnSaveButton, so the two must
    // stay in step or a button would save to another slot than the one it describes.
    for (std::size_t i = 0; i < saveButtonList.size(); ++i)
        RefreshSlot(saveButtonList[i], Korvane::SaveSlot::ManualAt(i));
    buttonBack.SetActive(true);
    UIScreen::_Show();
}

void UIMenuSave::OnUpdate() {
    // Escape is ignored while the pop-up is on, so the screen does not close beneath an open
    // question.
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape) && !UIPopUp::IsOn())
        OnBackButton(nullptr, 0);
}

void UIMenuSave::Show() {
    if (UIMenuSave* self = instance.Get()) self->_Show();
}

void UIMenuSave::Hide() {
    if (UIMenuSave* self = instance.Get()) self->_Hide(0.25f);
}

void UIMenuSave::OnBackButton(engine::Object*, int) {
    Hide();
    UIMenu::QuitSubScreen();
    UIMenu::Show();
}

void UIMenuSave::OnSaveButton(engine::Object* button) {
    UIMenuSave* self = instance.Get();
    if (!self) return;
    const auto& list = self->saveButtonList;
    // The button is known by its root object, and its place in the list gives the slot: the third
    // button is at offset 2, which is manual slot 3.
    const auto found = std::find_if(list.begin(), list.end(), [button](const UIButton& b) {
        return b.rootObj.Get() == button;
    });
    if (found != list.end())
        self->currentIdx =
            Korvane::SaveSlot::ManualAt(static_cast<std::size_t>(found - list.begin()));
    // An empty slot has nothing to overwrite, so it is taken without a question.
    if (!Korvane::KVSave::IsSaveExist(self->currentIdx)) {
        ConfirmSaveSlot();
        return;
    }
    UIPopUp::Show2(
        "Existing save will be overwritten\nAre you sure?", [] { ConfirmSaveSlot(); }, nullptr,
        "Confirm", "Cancel");
}

void UIMenuSave::ConfirmSaveSlot() {
    UIMenuSave* self = instance.Get();
    if (!self) return;
    if (self->isMainMenu) {
        Korvane::KVSave::NewCurrentSlotID(self->currentIdx);
        UIMenuFactionSelect::Show();
    } else if (Korvane::KVSave::SaveManual(self->currentIdx)) {
        UIMenu::HidePostSave();
        UIMain::ResumeGame(false);
    } else {
        // Refused (the save facade has told the player why): the pause menu stays up.
        UIMenu::QuitSubScreen();
    }
    // Reached from all three branches, so the screen closes after a refused save as well.
    Hide();
}

}  // namespace Korvane_UI

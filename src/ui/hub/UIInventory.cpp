/*
 * Draws the player's weapons or modules as a grid of buttons and turns presses on them into
 * previews, equips and the destruction of a fitted module. Init wires the buttons and has to run
 * before either opening call, which record the view, the item in place and the slot, then fill the
 * grid. Entry i stands for element i of the list the unit manager returns, so a press is turned
 * back into an item by position alone. Changes wait for a pop-up answer: the chosen item is held
 * in a member until then, and equipping is handed to the editor, while destroying edits the unit
 * here.
 */
#include "ui/hub/UIInventory.h"

#include "core/KVUnit.h"
#include "core/KVUnitManager.h"
#include "core/KVUnitModule.h"
#include "core/KVUnitWeapon.h"
#include "core/MainControl.h"
#include "core/UnitItemDB.h"
#include "presentation/AudioManager.h"
#include "ui/framework/UITooltip.h"
#include "ui/frontend/UIPopUp.h"
#include "ui/hub/UIMechView.h"

#include "platform/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

#include <string>

namespace Korvane_UI {

namespace {

// The two values of displayType, which picks the list, the equip check and the tooltip in the
// shared handlers.
constexpr std::int32_t kWeapons = 1;
constexpr std::int32_t kModules = 0;

// The row height of the weapon grid, three entries to a row.
constexpr float kRowHeight = 90.0f;

// Gives null for an index outside the list, so callers test one result. The sign is tested first,
// which keeps a negative index from reaching the unsigned cast.
template <typename T>
std::shared_ptr<T> ItemAt(const std::vector<std::shared_ptr<T>>& list, std::int32_t i) {
    return i >= 0 && i < static_cast<std::int32_t>(list.size()) ? list[static_cast<std::size_t>(i)]
                                                                : nullptr;
}

// A tier without an icon turns the image off, so an entry reused for another item does not keep
// the earlier badge.
void ShowBadge(const engine::Ref<engine::Image>& image, std::int32_t tier) {
    if (!image) return;
    const auto badge = Korvane::UnitItemDB::GetIcon(tier);
    image->SetSprite(badge);
    image->SetEnabled(badge != nullptr);
}

// Null means either an empty slot or a slot number outside the unit's list; callers treat both as
// nothing fitted. The pointer does not own the module and is good only while the unit keeps it.
const Korvane::KVUnitModule* ModuleInSlot(const Korvane::KVUnit& m, std::int32_t slot) {
    return slot >= 0 && slot < static_cast<std::int32_t>(m.moduleList.size())
               ? m.moduleList[static_cast<std::size_t>(slot)].get()
               : nullptr;
}

}  // namespace

void UIInventory::Init(UIMechView* controlUI) {
    thisObj = &GetObject();
    rectT = GetObject().GetComponent<engine::RectTransform>();
    canvasGroup = GetObject().GetComponent<engine::CanvasGroup>();
    if (!canvasGroup) canvasGroup = &GetObject().AddComponent<engine::CanvasGroup>();
    uiMechView = controlUI;

    if (!itemList.empty() && itemList[0].rootObj) {
        // Cutting back to the scene's own entry first keeps a repeated Init from piling up clones.
        // The loop then wires that entry at i = 0 and adds "Item2" to "Item48" behind it, so
        // back() is the entry of the current round each time.
        itemList.resize(1);
        for (std::int32_t i = 0; i < kEntryCount; ++i) {
            if (i > 0)
                itemList.push_back(UIButton::Clone(*itemList[0].rootObj,
                                                   "Item" + std::to_string(i + 1), {0, 0, 0}));
            UIButton& entry = itemList.back();
            entry.Init();
            // The callbacks capture this, so the screen must stay at its address and outlive its
            // buttons.
            entry.SetCallback(
                nullptr, nullptr, [this](engine::Object* obj, int id) { OnItem(obj, id); },
                nullptr);
        }
    }
    currentItemButton.Init();
    currentItemButton.SetCallback([this](engine::Object* obj) { OnHoverCurrent(obj); },
                                  [this](engine::Object* obj) { OnExitCurrent(obj); }, nullptr,
                                  nullptr);
    cancelButton.Init();
    cancelButton.SetCallback(
        nullptr, nullptr, [this](engine::Object* obj, int id) { OnCancelButton(obj, id); },
        nullptr);
    destroyButton.Init();
    destroyButton.SetCallback(
        nullptr, nullptr, [this](engine::Object* obj, int id) { OnDestroyButton(obj, id); },
        nullptr);
    // Starts closed; the two opening methods activate the object once the grid is filled.
    GetObject().SetActive(false);
}

void UIInventory::_ShowWeapon(std::int32_t ID) {
    // Set before the redraw below, because DrawEntry compares each item's ID with it to highlight
    // the one in place.
    itemID = ID;
    if (selectHighlight) selectHighlight->GetObject().SetActive(false);
    for (UIButton& entry : itemList) entry.SetActive(true);
    if (labelTitle) labelTitle->SetText("Inventory - Weapons");
    displayType = kWeapons;
    // The weapon view has nothing to destroy.
    destroyButton.SetActive(false);
    UpdateDisplayWeapon();
    GetObject().SetActive(true);
}

void UIInventory::_ShowModule(std::int32_t ID, std::int32_t sID) {
    itemID = ID;
    slotID = sID;
    if (selectHighlight) selectHighlight->GetObject().SetActive(false);
    for (UIButton& entry : itemList) entry.SetActive(true);
    if (labelTitle) labelTitle->SetText("Inventory - Modules");
    displayType = kModules;
    const auto m = uiMechView ? uiMechView->GetCurrentPlayerUnit() : nullptr;
    // Offered only when the slot holds a module; an empty slot or a missing unit hides the button.
    destroyButton.SetActive(m && ModuleInSlot(*m, slotID));
    UpdateDisplayModule();
    GetObject().SetActive(true);
}

void UIInventory::UpdateDisplay() {
    if (displayType == kWeapons)
        UpdateDisplayWeapon();
    else
        UpdateDisplayModule();
}

// A null item is the empty slot: the name goes blank and both images are turned off, leaving the
// old sprite set but unseen.
void UIInventory::ShowCurrentItem(UIButton& button, const Korvane::KVItem* item) {
    if (button.label) button.label->SetText(item ? item->name : "");
    if (button.imgIcon) {
        if (item) button.imgIcon->SetSprite(item->icon);
        button.imgIcon->SetEnabled(item != nullptr);
    }
    if (item) {
        ShowBadge(button.imgIconAlt, item->GetTier());
    } else if (button.imgIconAlt) {
        button.imgIconAlt->SetEnabled(false);
    }
}

// A reason of 0 means the item can be fitted; any other value is the refusal code from CanEquip.
// Material and interactable state are written on each draw because the same entry serves different
// items in the two views.
void UIInventory::DrawEntry(UIButton& entry, const Korvane::KVItem& item, std::int32_t reason) {
    if (entry.label) entry.label->SetText(std::to_string(item.StockCount()));
    if (entry.imgIcon) {
        entry.imgIcon->SetSprite(item.icon);
        entry.imgIcon->SetMaterial(reason != 0 ? unavaiMat : nullptr);
    }
    ShowBadge(entry.imgIconAlt, item.GetTier());
    // OnItem reads this flag on the second press. It reflects the moment of drawing, which is why
    // OnSecondPress asks CanEquip again.
    if (entry.button) entry.button->SetInteractable(reason == 0);
    entry.SetActive(true);
    if (entry.imgHighlight) entry.imgHighlight->SetEnabled(item.ID == itemID);
}

void UIInventory::UpdateDisplayModule() {
    const auto m = uiMechView ? uiMechView->GetCurrentPlayerUnit() : nullptr;
    if (!m) return;
    ShowCurrentItem(currentItemButton, ModuleInSlot(*m, slotID));
    const auto list = Korvane::KVUnitManager::GetPlayerUnitModuleList();
    for (std::size_t i = 0; i < itemList.size(); ++i) {
        // Entries beyond the list, or at a null element, are hidden in place rather than closed
        // up, so the entry's index still finds its item.
        if (i >= list.size() || !list[i]) {
            itemList[i].SetActive(false);
            continue;
        }
        DrawEntry(itemList[i], *list[i], m->CanEquip(*list[i], slotID));
    }
    if (itemListScrollRect) itemListScrollRect->ScrollToTop();
}

void UIInventory::UpdateDisplayWeapon() {
    const auto m = uiMechView ? uiMechView->GetCurrentPlayerUnit() : nullptr;
    if (!m) return;
    ShowCurrentItem(currentItemButton, m->weapon.get());
    const auto list = Korvane::KVUnitManager::GetPlayerUnitWeaponList();
    std::int32_t counted = 0;
    for (std::size_t i = 0; i < itemList.size(); ++i) {
        // Weapons the unit is not compatible with are hidden, while those refused for another
        // reason stay visible as unavailable. A hidden weapon still uses up its index, so counted
        // can be lower than i.
        if (i >= list.size() || !list[i] || !m->IsCompatible(*list[i])) {
            itemList[i].SetActive(false);
            continue;
        }
        DrawEntry(itemList[i], *list[i], m->CanEquip(*list[i]));
        ++counted;
    }
    if (itemListScrollRect) itemListScrollRect->ScrollToTop();
    // Integer division gives the full rows and one more is added: 7 shown weapons give 7 / 3 = 2,
    // so 2 * 90 + 90 = 270, three rows. With none shown the height is still one row, 90.
    if (contentRect)
        contentRect->SetHeight(static_cast<float>(counted / 3) * kRowHeight + kRowHeight);
}

void UIInventory::Hide() {
    UITooltip::Hide();
    if (uiMechView) uiMechView->OnClearPreview();
    GetObject().SetActive(false);
}

// Matches by object identity, not by name. The -1 for an unknown object makes OnItem drop the
// press.
std::int32_t UIInventory::GetItemIndex(const engine::Object* butObj) const {
    for (std::size_t i = 0; i < itemList.size(); ++i)
        if (itemList[i].rootObj.Get() == butObj) return static_cast<std::int32_t>(i);
    return -1;
}

void UIInventory::OnItem(engine::Object* butObj, int) {
    const std::int32_t i = GetItemIndex(butObj);
    if (i < 0 || !uiMechView) return;
    const UIButton& entry = itemList[static_cast<std::size_t>(i)];
    // A press on a different entry than the last one only moves the mark and previews; pressing
    // the same entry again goes on to the equip question.
    if (i != currentIdx) {
        if (engine::Transform* mark = selectHighlight.Get()) {
            mark->SetPosition(entry.rootT->Position());
            mark->SetSiblingIndex(i);
            mark->GetObject().SetActive(true);
        }
        currentIdx = i;
        // Unavailable entries preview too: the tooltip tells why they cannot be fitted.
        if (displayType == kWeapons)
            uiMechView->OnPreviewEquipWeapon(
                ItemAt(Korvane::KVUnitManager::GetPlayerUnitWeaponList(), i), entry.rectT.Get());
        else
            uiMechView->OnPreviewEquipModule(
                ItemAt(Korvane::KVUnitManager::GetPlayerUnitModuleList(), i), entry.rectT.Get());
        return;
    }
    if (!entry.button || !entry.button->Interactable()) return;
    OnSecondPress(i);
}

// Relies on OnItem having checked uiMechView. The item is fetched and tested afresh, since stock
// or the unit may have changed after the grid was drawn.
void UIInventory::OnSecondPress(std::int32_t i) {
    const auto m = uiMechView->GetCurrentPlayerUnit();
    if (!m) return;
    uiMechView->OnClearPreview();
    // The first press's item tooltip would stand over the question and hide its text.
    UITooltip::Hide();
    if (selectHighlight) selectHighlight->GetObject().SetActive(false);
    std::string question;
    if (displayType == kWeapons) {
        // Kept in a member because the pop-up is answered later; the shared pointer holds the
        // weapon alive until OnConfirmEquipItem uses it.
        currentWeapon = ItemAt(Korvane::KVUnitManager::GetPlayerUnitWeaponList(), i);
        if (!currentWeapon) return;
        if (const std::int32_t r = m->CanEquip(*currentWeapon); r != 0) {
            UnavailableItem(r);
            return;
        }
        question = "Equipping weapon will destroy existing one. Proceed?";
    } else {
        currentModule = ItemAt(Korvane::KVUnitManager::GetPlayerUnitModuleList(), i);
        if (!currentModule) return;
        if (const std::int32_t r = m->CanEquip(*currentModule, slotID); r != 0) {
            UnavailableItem(r);
            return;
        }
        // An occupied slot warns about losing the module in it, an empty one that the new module
        // cannot be taken out again.
        question = ModuleInSlot(*m, slotID) ? "Equipping module will destroy existing one. Proceed?"
                                            : "Module cannot be unequipped. Proceed?";
    }
    // Nothing has changed on the unit yet. No callback is given for the other answer, so declining
    // leaves the inventory open.
    UIPopUp::Show2(
        question, [this] { OnConfirmEquipItem(); }, nullptr, "Confirm", "Cancel");
}

// Takes the item stored by OnSecondPress, with displayType telling which of the two members is
// meant. The slot is not passed on, so the editor has to know which one it is filling.
void UIInventory::OnConfirmEquipItem() {
    if (!uiMechView) return;
    if (displayType == kWeapons) {
        uiMechView->OnEquipWeapon(currentWeapon);
    } else {
        uiMechView->ClearAllButtonHighlight();
        uiMechView->OnEquipModuleCallback(currentModule);
    }
    Hide();
}

// Takes a non-zero CanEquip result. The cue plays for every reason, while a code without a text
// below leaves the pointer null and shows no message.
void UIInventory::UnavailableItem(std::int32_t reason) {
    Korvane::AudioManager::PlayInvalidAction();
    const char* text = nullptr;
    switch (reason) {
        case 1:
            text = "You dont have the item";
            break;
        case 2:
            text = "Unit has insufficient power";
            break;
        case 3:
            text = "Incompatible weapon type";
            break;
        case 5:
            text = "A similar type of item has been equipped";
            break;
        default:
            break;  // the same item again: the cue says enough
    }
    if (text) Korvane::MainControl::DisplayMessage(text, glm::vec4(0.0f));
}

void UIInventory::OnExitItem(engine::Object*) {
    if (uiMechView) uiMechView->OnClearPreview();
}

// Reads the unit at the moment of hovering instead of a remembered item, so the tooltip follows an
// equip or a destroy.
void UIInventory::OnHoverCurrent(engine::Object*) {
    const auto m = uiMechView ? uiMechView->GetCurrentPlayerUnit() : nullptr;
    if (!m) return;
    if (displayType == kWeapons)
        uiMechView->ShowTooltip(m->weapon.get(), currentItemButton.rectT.Get(), true);
    else
        uiMechView->ShowTooltip(ModuleInSlot(*m, slotID), currentItemButton.rectT.Get(), true);
}

void UIInventory::OnExitCurrent(engine::Object*) {}

void UIInventory::OnCancelButton(engine::Object*, int) {
    if (uiMechView) uiMechView->ClearAllButtonHighlight();
    Hide();
}

void UIInventory::OnDestroyButton(engine::Object*, int) {
    // Weapons have no slot, so slotID could still be left from an earlier module view; this stops
    // such a value from leading to a destroy.
    if (displayType != kModules) return;
    UIPopUp::Show2(
        "Unequipped module will be destroyed. Proceed?", [this] { ConfirmDestroy(); }, nullptr,
        "Confirm", "Cancel");
}

void UIInventory::ConfirmDestroy() {
    const auto m = uiMechView ? uiMechView->GetCurrentPlayerUnit() : nullptr;
    // The pop-up is answered later, so unit and slot are looked up again. A non-null module also
    // proves that slotID is within the list, which the unchecked indexing below depends on.
    if (!m || !ModuleInSlot(*m, slotID)) return;
    // The module is gone: it does not return to stock.
    m->moduleList[static_cast<std::size_t>(slotID)] = nullptr;
    // Called after the slot is emptied, so the unit handles the change with the module already
    // gone, and before the editor and the grid are redrawn from it.
    m->OnEquipModule();
    ShowCurrentItem(currentItemButton, nullptr);
    destroyButton.SetActive(false);
    uiMechView->UpdateDisplay();
    // Cleared before the redraw, so the destroyed module's entry is no longer marked as the item
    // in place. The redraw also repeats CanEquip for every listed module against the emptied slot.
    itemID = -1;
    UpdateDisplay();
    Korvane::AudioManager::PlayEquipItem();
}

}  // namespace Korvane_UI

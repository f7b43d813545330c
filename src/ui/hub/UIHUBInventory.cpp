/*
 * Fills and drives a read-only stock browser made of two row lists, one for modules and one for
 * weapons. OnCreate makes the rows, ties each click to its row index and publishes the static
 * instance that Show and Hide go through. Opening clears the selection, refills the rows from the
 * manager's template lists and then lets the base screen appear. A click first drops the old
 * selection through OnExitItem, then lights its row and writes the three information texts.
 * currentTab and currentIdx together record which row is lit, so that it can be switched off
 * later.
 */
#include "ui/hub/UIHUBInventory.h"

#include "core/KVUnitManager.h"
#include "core/KVUnitModule.h"
#include "core/KVUnitWeapon.h"
#include "core/UnitItemDB.h"
#include "ui/framework/UIUtility.h"

#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

#include <memory>
#include <string>

namespace Korvane_UI {

using Korvane::KVUnitManager;

engine::Ref<UIHUBInventory> UIHUBInventory::instance;

KORVANE_REGISTER_RESET(UIHUBInventory) {
    UIHUBInventory::instance = nullptr;
}

namespace {

// Fills a row from its catalogue entry: shown with its icon, count and tier badge while the
// company holds a piece of it, hidden otherwise.
void FillRow(UIButton& row, const Korvane::KVItem* item) {
    // Entry gives null for a row past the end of the catalogue, so surplus rows are hidden by the
    // same branch as items with no stock.
    if (!item || item->StockCount() < 1) {
        row.SetActive(false);
        return;
    }
    if (row.imgIcon) row.imgIcon->SetSprite(item->GetIcon());
    UIUtility::SetText(row.label, "x" + std::to_string(item->StockCount()));
    if (row.imgIconAlt) {
        const auto badge = Korvane::UnitItemDB::GetIcon(item->GetTier());
        row.imgIconAlt->SetSprite(badge);
        row.imgIconAlt->SetEnabled(badge != nullptr);
    }
    row.SetActive(true);
}

// An index outside the list is ignored, so the unset value -1 or a position without a row does no
// harm.
void SetHighlight(std::vector<UIButton>& rows, std::int32_t idx, bool on) {
    if (idx < 0 || idx >= static_cast<std::int32_t>(rows.size())) return;
    if (const auto& img = rows[static_cast<std::size_t>(idx)].imgHighlight) img->SetEnabled(on);
}

// Returns the element by value, or null for an index outside the list, so callers test one result
// instead of checking bounds themselves.
template <typename List>
auto Entry(const List& list, std::int32_t idx) -> typename List::value_type {
    if (idx < 0 || idx >= static_cast<std::int32_t>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(idx)];
}

}  // namespace

void UIHUBInventory::OnCreate() {
    UIScreen::OnCreate();
    // The click handlers keep this reference and test Get() on each press, so a press does nothing
    // once the reference yields no screen.
    const engine::Ref<UIHUBInventory> self(this);
    UIUtility::MakeRows(moduleList, moduleRowCount);
    for (std::size_t i = 0; i < moduleList.size(); ++i) {
        UIButton& row = moduleList[i];
        row.SetCallback(nullptr, nullptr, nullptr, nullptr);  // the cues
        // The index is captured by value, which gives each row its own fixed position to report.
        if (row.button)
            row.button->Clicked().Add(this, [self, i] {
                if (UIHUBInventory* s = self.Get()) s->OnModuleButton(static_cast<std::int32_t>(i));
            });
    }
    UIUtility::MakeRows(weaponList, weaponRowCount);
    for (std::size_t i = 0; i < weaponList.size(); ++i) {
        UIButton& row = weaponList[i];
        row.SetCallback(nullptr, nullptr, nullptr, nullptr);
        if (row.button)
            row.button->Clicked().Add(this, [self, i] {
                if (UIHUBInventory* s = self.Get()) s->OnWeaponButton(static_cast<std::int32_t>(i));
            });
    }
    if (buttonClose.rootObj) {
        buttonClose.Init();
        buttonClose.SetCallback(
            nullptr, nullptr,
            [self](engine::Object* obj, int id) {
                if (UIHUBInventory* s = self.Get()) s->OnCloseButton(obj, id);
            },
            nullptr);
    }
    // currentIdx is still -1 here, so this only blanks the three texts.
    OnExitItem(nullptr);
    instance = this;
}

void UIHUBInventory::OnFirstFrame() {
    UIScreen::OnFirstFrame();
    thisObj->SetActive(false);
}

void UIHUBInventory::Show() {
    if (instance) instance->_Show();
}

void UIHUBInventory::Hide() {
    if (instance) instance->_Hide(0.25f);
}

void UIHUBInventory::_Show() {
    OnExitItem(nullptr);
    UpdateDisplay();
    UIScreen::_Show();
}

void UIHUBInventory::UpdateDisplay() {
    const auto& modules = KVUnitManager::GetTemplateUnitModuleList();
    for (std::size_t i = 0; i < moduleList.size(); ++i)
        FillRow(moduleList[i], Entry(modules, static_cast<std::int32_t>(i)).get());
    const auto& weapons = KVUnitManager::GetTemplateUnitWeaponList();
    for (std::size_t i = 0; i < weaponList.size(); ++i)
        FillRow(weaponList[i], Entry(weapons, static_cast<std::int32_t>(i)).get());
}

void UIHUBInventory::OnModuleButton(std::int32_t idx) {
    OnExitItem(nullptr);
    const auto module = Entry(KVUnitManager::GetTemplateUnitModuleList(), idx);
    // The row test covers a catalogue longer than the row list. OnExitItem has already run, so
    // returning here leaves nothing selected.
    if (!module || idx >= static_cast<std::int32_t>(moduleList.size())) return;
    currentTab = 0;
    currentIdx = idx;
    SetHighlight(moduleList, idx, true);
    UIUtility::SetText(lbName, module->GetName());
    UIUtility::SetText(lbType, "Mech Module");
    UIUtility::SetText(lbDesp, module->GetFullStatsDesp());
}

void UIHUBInventory::OnWeaponButton(std::int32_t idx) {
    OnExitItem(nullptr);
    const auto weapon = Entry(KVUnitManager::GetTemplateUnitWeaponList(), idx);
    if (!weapon || idx >= static_cast<std::int32_t>(weaponList.size())) return;
    currentTab = 1;
    currentIdx = idx;
    SetHighlight(weaponList, idx, true);
    UIUtility::SetText(lbName, weapon->GetName());
    // A weapon without a kind name leaves the type text blank, as OnExitItem set it above.
    if (const std::string kind = Korvane::WeaponKindName(weapon->unitType); !kind.empty())
        UIUtility::SetText(lbType, kind);
    UIUtility::SetText(lbDesp, weapon->GetFullStatsDesp());
}

void UIHUBInventory::OnExitItem(engine::Object*) {
    if (currentIdx >= 0) {
        // currentTab must still name the list of the old selection here, which is why the click
        // handlers call this before they change it.
        SetHighlight(currentTab == 0 ? moduleList : weaponList, currentIdx, false);
        currentIdx = -1;
    }
    UIUtility::SetText(lbName, "");
    UIUtility::SetText(lbType, "");
    UIUtility::SetText(lbDesp, "");
}

void UIHUBInventory::OnCloseButton(engine::Object*, int) {
    Hide();
}

}  // namespace Korvane_UI

/*
 * Runs the screen on which the player trades with one shop. Show stores the shop, resets both
 * selections and redraws; row handlers then move currentInvIdx and currentShopIdx, and the trade
 * handlers act on those indices. After a trade the redraw methods run again, because stock,
 * credits and selection may have changed. Row numbers double as positions in the shop's stock and
 * in the weapons-then-modules inventory, so hidden rows keep their place; invItemList alone is
 * packed. UpdateSupplyAndPart sets costPart and costSupply, which the lot handlers charge, so a
 * redraw has to come before a purchase.
 */
#include "ui/hub/UIShop.h"

#include "core/KVAchievement.h"
#include "core/KVItem.h"
#include "core/KVShop.h"
#include "core/KVUnit.h"
#include "core/KVUnitManager.h"
#include "core/KVUnitModule.h"
#include "core/KVUnitWeapon.h"
#include "core/MainControl.h"
#include "core/RscControl.h"
#include "encounters/EncManager.h"
#include "presentation/AudioManager.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIMain.h"
#include "ui/framework/UITooltip.h"
#include "ui/framework/UIUtility.h"
#include "ui/hub/UIHUB.h"
#include "ui/hub/UIHUBWorkshop.h"

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace Korvane_UI {

using Korvane::KVShop;
using Korvane::KVUnitManager;
using Korvane::RscControl;

engine::Ref<UIShop> UIShop::instance;

// After a reset the static Show does nothing until another screen's OnCreate sets instance.
KORVANE_REGISTER_RESET(UIShop) {
    UIShop::instance = nullptr;
}

namespace {

using Handler = void (UIShop::*)(engine::Object*, int);
using HoverHandler = void (UIShop::*)(engine::Object*);

// Wraps a member function as a button callback. The screen is looked up through the Ref at the
// moment of the press, and the press is dropped when that yields null.
CallbackInputDependent Press(UIShop* screen, Handler handler) {
    const engine::Ref<UIShop> self(screen);
    return [self, handler](engine::Object* obj, int id) {
        if (UIShop* s = self.Get()) (s->*handler)(obj, id);
    };
}

Callback Hover(UIShop* screen, HoverHandler handler) {
    const engine::Ref<UIShop> self(screen);
    return [self, handler](engine::Object* obj) {
        if (UIShop* s = self.Get()) (s->*handler)(obj);
    };
}

// Matches by object identity. An unknown object gives 0, the same as the first row, so callers
// cannot tell the two apart and must check for an empty list before indexing.
std::int32_t IndexOf(const std::vector<UIButton>& rows, const engine::Object* obj) {
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].rootObj.Get() == obj) return static_cast<std::int32_t>(i);
    return 0;
}

}  // namespace

// ---- creation ---------------------------------------------------------------------------------

void UIShop::OnCreate() {
    UIScreen::OnCreate();
    const std::pair<UIButton*, Handler> lots[] = {{&buttonBuySupplies, &UIShop::OnBuySupplies},
                                                  {&buttonBuyParts, &UIShop::OnBuyParts}};
    for (const auto& [button, handler] : lots) {
        if (!button->rootObj) continue;
        button->Init();
        button->SetCallback(nullptr, nullptr, Press(this, handler), nullptr);
    }

    UIUtility::MakeRows(itemList, stockRowCount);
    // The first callback slot is the hover and the third the press, so pointing at a row only
    // shows its tooltip while pressing it moves the selection.
    for (UIButton& row : itemList)
        row.SetCallback(Hover(this, &UIShop::OnHoverShopItem), nullptr,
                        Press(this, &UIShop::OnShopItem), nullptr);
    SetHighlight(itemList, 0, true);
    // The trades play their own cues, so the buttons' press cue stays silent.
    if (buttonBuy.rootObj) {
        buttonBuy.Init();
        buttonBuy.SetCallback(nullptr, nullptr, Press(this, &UIShop::OnBuyButton), nullptr);
        buttonBuy.DisableSound(false, true);
    }

    UIUtility::MakeRows(invList, inventoryRowCount);
    for (UIButton& row : invList)
        row.SetCallback(Hover(this, &UIShop::OnHoverInvItem), nullptr,
                        Press(this, &UIShop::OnInvItem), nullptr);
    SetHighlight(invList, 0, true);
    if (buttonSell.rootObj) {
        buttonSell.Init();
        buttonSell.SetCallback(nullptr, nullptr, Press(this, &UIShop::OnSellButton), nullptr);
        buttonSell.DisableSound(false, true);
    }
    if (buttonBack.rootObj) {
        buttonBack.Init();
        buttonBack.SetCallback(nullptr, nullptr, Press(this, &UIShop::OnBackButton), nullptr);
    }
    instance = this;
    // The comparison with instance keeps a screen that has been replaced by a later one from
    // answering the event as well.
    Korvane::EncManager::onShopE.Add(this, [this](std::shared_ptr<Korvane::KVShop> shop) {
        if (instance.Get() == this) Show(std::move(shop));
    });
}

void UIShop::OnFirstFrame() {
    UIScreen::OnFirstFrame();
    thisObj->SetActive(false);
}

// ---- opening and closing ----------------------------------------------------------------------

void UIShop::Show(std::shared_ptr<KVShop> shop) {
    UIShop* self = instance.Get();
    if (!self) return;
    if (!shop) {
        engine::Log::Warning("UIShop.Show without a shop");
        return;
    }
    self->_Show(std::move(shop));
}

void UIShop::Hide() {
    // The hub and the camera tilt are switched back here as the counterpart of _Show, so a change
    // to one method needs the matching change in the other.
    UIHUB::Show();
    UITooltip::Hide();
    UIMain::SetSMCamTilt(true);
    if (UIShop* self = instance.Get()) self->_Hide(0.25f);
}

bool UIShop::IsShowing() {
    const UIShop* self = instance.Get();
    // Being active is not enough: a panel that is present but whose canvas group takes no input
    // counts as closed.
    return self && self->thisObj && self->thisObj->ActiveSelf() && self->canvasGroup &&
           self->canvasGroup->Interactable();
}

void UIShop::_Show(std::shared_ptr<KVShop> shop) {
    // The buttons are switched on before the redraw, because UpdateInvTab and UpdateShopTab hide
    // the sell or buy button again when their list is empty. In the reverse order an empty list
    // would leave a live button.
    UIUtility::SetActive(buttonSell, true);
    UIUtility::SetActive(buttonBuy, true);
    UIUtility::SetActive(buttonBack, true);
    UIMain::SetSMCamTilt(false);
    UIHUB::Hide();
    // Must be set before UpdateDisplay, which reads prices, title and stock from it.
    currentShop = std::move(shop);
    UpdateDisplay();
    UIScreen::_Show(false);
}

void UIShop::OnBackButton(engine::Object*, int) {
    UIMain::OnStarmap();
    Hide();
}

// ---- redraws ----------------------------------------------------------------------------------

void UIShop::SetHighlight(std::vector<UIButton>& rows, std::int32_t idx, bool on) {
    // Out-of-range indices are ignored on purpose: currentInvIdx is -1 while the inventory shows
    // no row.
    if (idx < 0 || idx >= static_cast<std::int32_t>(rows.size())) return;
    if (const auto& img = rows[static_cast<std::size_t>(idx)].imgHighlight) img->SetEnabled(on);
}

void UIShop::UpdateDisplay() {
    // The old rows lose their highlight before the indices return to 0; afterwards nothing would
    // remember which rows were lit.
    SetHighlight(invList, currentInvIdx, false);
    SetHighlight(itemList, currentShopIdx, false);
    SetHighlight(invList, 0, true);
    SetHighlight(itemList, 0, true);
    UIUtility::SetInteractable(buttonBuy, currentShop && currentShop->CheckShopItemCost(0));
    currentInvIdx = 0;
    currentShopIdx = 0;
    UpdateInvTab();
    UpdateShopTab();
    UpdateSupplyAndPart();
}

void UIShop::UpdateInvTab() {
    // Row r stands for weapon r, and past the weapons for module r minus the weapon count: with 10
    // weapons, row 12 is module 2. OnSellButton splits the index the same way, so both must change
    // together.
    const auto weapons = KVUnitManager::GetPlayerUnitWeaponList();
    const auto modules = KVUnitManager::GetPlayerUnitModuleList();
    const auto known = static_cast<std::int32_t>(weapons.size() + modules.size());
    invItemList.clear();
    std::vector<bool> shown(invList.size(), false);
    std::int32_t shownCount = 0;
    for (std::int32_t r = 0; r < static_cast<std::int32_t>(invList.size()); ++r) {
        UIButton& row = invList[static_cast<std::size_t>(r)];
        if (r >= known) {
            row.SetActive(false);
            continue;
        }
        const auto w = static_cast<std::size_t>(r);
        const std::shared_ptr<Korvane::KVItem> item =
            w < weapons.size() ? std::shared_ptr<Korvane::KVItem>(weapons[w])
                               : std::shared_ptr<Korvane::KVItem>(modules[w - weapons.size()]);
        if (!item || item->StockCount() < 1) {
            row.SetActive(false);
            continue;
        }
        // A row without stock is hidden but not skipped in the numbering; shown records which row
        // numbers the selection may rest on.
        shown[w] = true;
        ++shownCount;
        if (row.imgIcon) row.imgIcon->SetSprite(item->GetIcon());
        UIUtility::SetText(row.label, item->GetName());
        UIUtility::SetText(row.labelAlt2, "x " + std::to_string(item->StockCount()));
        // The plain sell value: the crew's bargain bonus is added when the sale is made.
        UIUtility::SetText(row.labelAlt, std::to_string(item->GetSellValue()) + "credits");
        if (row.imgHighlight) row.imgHighlight->SetEnabled(false);
        row.SetActive(true);
        invItemList.push_back(item);
    }
    // Fits the scroll content to the visible rows, 95 units each plus 10: four rows give 390.
    if (contentRect)
        contentRect->SetSizeDelta(
            {contentRect->SizeDelta().x, 95.0f * static_cast<float>(shownCount) + 10.0f});
    if (shownCount == 0) {
        currentInvIdx = -1;
        UIUtility::SetActive(buttonSell, false);
        return;
    }
    // The selection carries over to the next shown row, or back to the last one when none
    // follows.
    const auto rows = static_cast<std::int32_t>(invList.size());
    // With rows 0, 2 and 5 shown, a selection on a sold-out row 3 moves to 5, and one on row 6
    // runs off the end and comes back to 5. The early return above guarantees a shown row, so the
    // backward walk ends on one. The max turns the -1 of an empty inventory into 0.
    std::int32_t idx = std::max(currentInvIdx, 0);
    while (idx < rows && !shown[static_cast<std::size_t>(idx)]) ++idx;
    if (idx >= rows) {
        idx = rows - 1;
        while (idx > 0 && !shown[static_cast<std::size_t>(idx)]) --idx;
    }
    currentInvIdx = idx;
    // currentInvIdx already equals idx, so this takes the short branch of OnInvItem and only
    // relights the row, whose highlight the loop above switched off.
    if (idx < known) OnInvItem(idx);
    UIUtility::SetActive(buttonSell, true);
}

void UIShop::UpdateShopTab() {
    if (!currentShop) return;
    UIUtility::SetText(lbTitle, currentShop->GetShopTitle());
    const auto n = static_cast<std::int32_t>(currentShop->GetItemList().size());
    const bool schematic = currentShop->IsSchematicShop();
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(itemList.size()); ++i) {
        UIButton& row = itemList[static_cast<std::size_t>(i)];
        const KVShop::ItemPtr item = i < n ? currentShop->GetItem(i) : nullptr;
        // Row i remains stock item i even when an owned schematic hides a row in between. If item
        // 1 is owned, rows 0 and 2 show and row 2 still buys item 2.
        if (!item || (schematic && item->OwnedSchematic())) {
            row.SetActive(false);
            continue;
        }
        if (row.imgIcon) row.imgIcon->SetSprite(item->GetIcon());
        UIUtility::SetText(row.label, schematic ? "Schematic: " + UI::HighlightTxtI(item->GetName())
                                                : item->GetName());
        // The price the shop charges, rounded as the purchase rounds it.
        const std::int32_t price = currentShop->GetShopItemCost(i);
        if (row.labelAlt) {
            row.labelAlt->SetText(std::to_string(price) + "credits");
            row.labelAlt->SetColor(UI::GetCostColor(price, 0));
        }
        if (row.labelAlt2) row.labelAlt2->SetEnabled(schematic);
        row.SetActive(true);
    }
    // A shorter stock can leave the selection past its end: with 3 items left, a selection of 3
    // moves to 2. An empty stock has nothing to select, so the buy button goes instead.
    if (n == 0) {
        UIUtility::SetActive(buttonBuy, false);
    } else if (currentShopIdx >= n) {
        UIUtility::SetActive(buttonBuy, true);
        OnShopItem(n - 1);
    }
}

void UIShop::UpdateSupplyAndPart() {
    // Each lot is priced as a whole and the price is kept for the buy handler: 20 parts at 3
    // credits set costPart to 60. An empty lot skips the pricing and has its panel hidden.
    if (!currentShop) return;
    const std::int32_t credits = RscControl::GetCredits();
    const std::int32_t parts = currentShop->parts;
    if (parts >= 1) {
        costPart = parts * RscControl::partValue;
        UIUtility::SetText(lbPartsStock, std::to_string(parts) + " parts -");
        if (lbPartsCost) {
            lbPartsCost->SetText(std::to_string(costPart) + " credits");
            lbPartsCost->SetColor(UI::GetCostColor(costPart, 0));
        }
        UIUtility::SetInteractable(buttonBuyParts, credits >= costPart);
        UIUtility::SetActive(buttonBuyParts, true);
    }
    if (partsObj) partsObj->SetActive(parts >= 1);
    const std::int32_t supplies = currentShop->supplies;
    if (supplies >= 1) {
        costSupply = supplies * RscControl::supplyValue;
        UIUtility::SetText(lbSupplyStock, std::to_string(supplies) + " supplies -");
        if (lbSupplyCost) {
            lbSupplyCost->SetText(std::to_string(costSupply) + " credits");
            lbSupplyCost->SetColor(UI::GetCostColor(costSupply, 0));
        }
        UIUtility::SetInteractable(buttonBuySupplies, credits >= costSupply);
        UIUtility::SetActive(buttonBuySupplies, true);
    }
    if (suppliesObj) suppliesObj->SetActive(supplies >= 1);
}

void UIShop::UpdateBuyButtons() {
    // Run after each trade, since a change in credits affects price colours and which purchases
    // are possible. The shop tab goes first because it may move currentShopIdx, which the next
    // call then tests.
    UpdateShopTab();
    OnShopItem(currentShopIdx);
    UpdateSupplyAndPart();
}

// ---- selection and tooltips -------------------------------------------------------------------

void UIShop::OnInvItem(engine::Object* butObj, int) {
    OnInvItem(GetInvItemIndex(butObj));
}

void UIShop::OnInvItem(std::int32_t newIdx) {
    // Pressing the selected row again must leave it lit, so the highlight is only switched on.
    if (newIdx == currentInvIdx) {
        SetHighlight(invList, newIdx, true);
        return;
    }
    SetHighlight(invList, currentInvIdx, false);
    SetHighlight(invList, newIdx, true);
    currentInvIdx = newIdx;
}

void UIShop::OnShopItem(engine::Object* butObj, int) {
    OnShopItem(GetShopItemIndex(butObj));
}

void UIShop::OnShopItem(std::int32_t newIdx) {
    // Unlike OnInvItem this has no shortcut for an unchanged index: UpdateBuyButtons passes the
    // current one precisely to have the buy button tested against the new credits. Switching the
    // old highlight off first keeps the row lit when both indices are equal.
    SetHighlight(itemList, currentShopIdx, false);
    SetHighlight(itemList, newIdx, true);
    currentShopIdx = newIdx;
    UIUtility::SetInteractable(buttonBuy, currentShop && currentShop->CheckShopItemCost(newIdx));
}

void UIShop::OnHoverInvItem(engine::Object* butObj) {
    // Two indices are needed: the packed one finds the item in invItemList, the row number finds
    // the place for the tooltip.
    const auto i = static_cast<std::size_t>(GetActiveInvItemIndex(butObj));
    if (i >= invItemList.size() || !invItemList[i]) return;
    const auto& row = invList[static_cast<std::size_t>(GetInvItemIndex(butObj))];
    UITooltip::Show(invItemList[i]->GetTooltip(), UI::GetCorner(row.rectT.Get(), 1), 2,
                    {-0.5f, 0.0f, 0.0f}, nullptr, 350.0f);
}

std::string UIShop::StockTooltip(std::int32_t idx) const {
    const KVShop::ItemPtr item = currentShop ? currentShop->GetItem(idx) : nullptr;
    if (!item) return "";
    // A mech on offer is described as it will arrive, with the sponsor's bonus of this campaign.
    if (const Korvane::KVUnit* chassis = item->GetUnit())
        return UIHUBWorkshop::BuiltMech(*chassis)->GetTooltip();
    return item->GetTooltip();
}

void UIShop::OnHoverShopItem(engine::Object* butObj) {
    const std::int32_t idx = GetShopItemIndex(butObj);
    const std::string text = StockTooltip(idx);
    // The lookup falls back to 0, so the empty check is what keeps the indexing below within
    // bounds.
    if (text.empty() || itemList.empty()) return;
    const auto& row = itemList[static_cast<std::size_t>(idx)];
    UITooltip::Show(text, UI::GetCorner(row.rectT.Get(), 2), 1, {0.5f, 0.0f, 0.0f}, nullptr,
                    350.0f);
}

void UIShop::OnExitInvItem(engine::Object*) {
    UITooltip::Hide();
}

void UIShop::OnExitShopItem(engine::Object*) {
    UITooltip::Hide();
}

// ---- trades -----------------------------------------------------------------------------------

void UIShop::OnSellButton(engine::Object*, int) {
    // The selection is a row number, weapons first and then modules, as UpdateInvTab lays them
    // out. An index of -1 matches neither branch and leaves item null.
    const std::int32_t weaponCount = KVUnitManager::GetPlayerUnitWeaponCount();
    std::shared_ptr<Korvane::KVItem> item;
    if (currentInvIdx >= 0 && currentInvIdx < weaponCount) {
        item = KVUnitManager::GetPlayerUnitWeapon(currentInvIdx);
    } else if (currentInvIdx >= weaponCount) {
        item = KVUnitManager::GetPlayerUnitModule(currentInvIdx - weaponCount);
    }
    if (!item) return;  // nothing selected: an empty inventory
    // One piece per press. The inventory is redrawn afterwards, and if that was the last piece its
    // row disappears and the selection moves on.
    item->Sell(1);
    UpdateInvTab();
    ++KVShop::itemSold;
    Korvane::AudioManager::PlaySellItem();
    Korvane::KVAchievement::ItemSold();
    UpdateBuyButtons();
    UITooltip::Hide();
}

void UIShop::OnBuyButton(engine::Object*, int) {
    if (currentShop) {
        // Only a completed purchase redraws and plays the cue; the refusals show a message and
        // leave the selection as it was.
        switch (currentShop->Buy(currentShopIdx)) {
            case KVShop::buyDone:
                UpdateInvTab();
                UpdateBuyButtons();
                Korvane::AudioManager::PlayBuyItem();
                break;
            case KVShop::buyOwnedSchematic:
                Korvane::MainControl::DisplayMessage("Already own schematic", glm::vec4(0.0f));
                break;
            case KVShop::buyBayFull:
                Korvane::MainControl::DisplayMessage("Mech bay already at capacity",
                                                     glm::vec4(0.0f));
                break;
            default:  // short of credits: the shop has said so
                break;
        }
    }
    UITooltip::Hide();
}

void UIShop::OnBuySupplies(engine::Object*, int) {
    // Payment comes first and the goods follow only if it succeeds. The amount has to be handed
    // over before the shop's count is set to zero, or the player would gain nothing.
    if (currentShop && RscControl::SpendRsc(costSupply, 0, true)) {
        RscControl::GainSupplies(currentShop->supplies);
        currentShop->supplies = 0;
        if (suppliesObj) suppliesObj->SetActive(false);
        UpdateSupplyAndPart();
        Korvane::AudioManager::PlayBuyItem();
        // The credits just spent may put other stock out of reach, so the item prices and the buy
        // button are refreshed too.
        UpdateBuyButtons();
    }
    UITooltip::Hide();
}

void UIShop::OnBuyParts(engine::Object*, int) {
    // Works like OnBuySupplies, with the parts count and costPart.
    if (currentShop && RscControl::SpendRsc(costPart, 0, true)) {
        RscControl::GainParts(currentShop->parts);
        currentShop->parts = 0;
        if (partsObj) partsObj->SetActive(false);
        UpdateSupplyAndPart();
        Korvane::AudioManager::PlayBuyItem();
        UpdateBuyButtons();
    }
    UITooltip::Hide();
}

// ---- lookups ----------------------------------------------------------------------------------

std::int32_t UIShop::GetInvItemIndex(const engine::Object* butObj) const {
    return IndexOf(invList, butObj);
}

std::int32_t UIShop::GetShopItemIndex(const engine::Object* butObj) const {
    return IndexOf(itemList, butObj);
}

std::int32_t UIShop::GetActiveInvItemIndex(const engine::Object* butObj) const {
    // Counts the active rows ahead of the given one, which matches the order in which UpdateInvTab
    // filled invItemList. With rows 0, 3 and 7 shown, row 7 gives 2.
    std::int32_t n = 0;
    for (const UIButton& row : invList) {
        if (row.rootObj.Get() == butObj) return n;
        if (row.rootObj && row.rootObj->ActiveInHierarchy()) ++n;
    }
    return 0;
}

}  // namespace Korvane_UI

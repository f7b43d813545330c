/*
 * Lets the player browse units, modules and weapons and start, follow or cancel their research and
 * construction. The tab and tier decide which catalogue entries get a visible row; row i stands
 * for entry i of the current tab's template list, so selectedIdx is both a row and a catalogue
 * index. Selecting a row runs through OnItem to UpdateItemInfo, which fills the panel and sets the
 * flag that decides what the build button does. The jobs live in KVWorkshop, and the queue rows
 * are redrawn from its lists on opening, on each new hour and after a request. OnCreate must
 * finish before Show and Hide work, since it publishes instance last.
 */
#include "ui/hub/UIHUBWorkshop.h"

#include "core/HUBMechPreview.h"
#include "core/KVItem.h"
#include "core/KVUnit.h"
#include "core/KVUnitManager.h"
#include "core/KVUnitModule.h"
#include "core/KVUnitWeapon.h"
#include "core/KVWorkshop.h"
#include "core/TimeControl.h"
#include "core/UnitItemDB.h"
#include "core/WorkItem.h"
#include "tactics/units/KVAbility.h"
#include "tactics/units/_UnitType.h"
#include "ui/campaign/UITutorial.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIMain.h"
#include "ui/framework/UITooltip.h"
#include "ui/framework/UIUtility.h"
#include "ui/frontend/UIPopUp.h"
#include "ui/hub/UIMechStatsDisplay.h"

#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace Korvane_UI {

using Korvane::KVItem;
using Korvane::KVUnit;
using Korvane::KVUnitManager;
using Korvane::KVWorkshop;
using Korvane::WorkItem;

engine::Ref<UIHUBWorkshop> UIHUBWorkshop::instance;

KORVANE_REGISTER_RESET(UIHUBWorkshop) {
    UIHUBWorkshop::instance = nullptr;
}

namespace {

constexpr glm::vec4 kBuildableName{1.0f, 0.5882353f, 0.0f, 1.0f};
constexpr glm::vec4 kLockedName{0.5f, 0.5f, 0.5f, 1.0f};
// Width of the bar of a finished job; UpdateWorkItem scales it by the share done.
constexpr float kProgressBarWidth = 220.0f;

using Handler = void (UIHUBWorkshop::*)(engine::Object*, int);

// Turns a member function into a press callback that holds a reference instead of a bare pointer.
// Get() is tested at each press, so a press is dropped once the screen is gone.
CallbackInputDependent Press(UIHUBWorkshop* screen, Handler handler) {
    const engine::Ref<UIHUBWorkshop> self(screen);
    return [self, handler](engine::Object* obj, int id) {
        if (UIHUBWorkshop* s = self.Get()) (s->*handler)(obj, id);
    };
}

// The tier badge of a tier on an image, shown only when the registry has one.
void ShowTierBadge(const engine::Ref<engine::Image>& img, std::int32_t tier) {
    if (!img) return;
    auto badge = Korvane::UnitItemDB::GetIcon(tier);
    // The badge is tested before the next line moves it away, because the move may leave it empty.
    img->SetEnabled(badge != nullptr);
    img->SetSprite(std::move(badge));
}

// A job counts as barely started up to a tenth done; the same test the workshop makes on its
// ticks when it decides on the full refund, so the screen never asks about a free cancel.
bool BarelyStarted(const WorkItem& job) {
    // A job of 120 ticks still passes with 12 done, as 12 * 10 equals 120, and fails with 13 done.
    return (job.durationT - job.duration) * 10.0f <= job.durationT;
}

}  // namespace

// ---- item rows --------------------------------------------------------------------------------

UIHUBWorkshop::UIWorkItem::UIWorkItem(engine::Object* obj) {
    rootObj = obj;
    Init();
}

UIHUBWorkshop::UIWorkItem UIHUBWorkshop::UIWorkItem::Clone(const engine::Object& srcObj,
                                                           const std::string& name,
                                                           const glm::vec3& posOffset) {
    // Wrapping the copy in the constructor runs Init on it, so imgLocked points to the copy's own
    // child and not to the source row's.
    return UIWorkItem(&UI::Clone(srcObj, name, posOffset));
}

void UIHUBWorkshop::UIWorkItem::Init() {
    UIButton::Init();
    // Without a root transform there are no children to search, and imgLocked keeps its value.
    if (!rootT) return;
    for (int i = 0; i < rootT->ChildCount(); ++i) {
        engine::Object& child = rootT->Child(i)->GetObject();
        if (child.Name() == "ImageLocked") imgLocked = child.GetComponent<engine::Image>();
    }
}

// ---- creation ---------------------------------------------------------------------------------

void UIHUBWorkshop::OnCreate() {
    UIScreen::OnCreate();

    const std::pair<UIButton*, Handler> tabs[] = {{&buttonTabModule, &UIHUBWorkshop::OnModuleTab},
                                                  {&buttonTabUnit, &UIHUBWorkshop::OnUnitTab},
                                                  {&buttonTabWeapon, &UIHUBWorkshop::OnWeaponTab}};
    for (const auto& [button, handler] : tabs) {
        if (!button->rootObj) continue;
        button->Init();
        button->SetCallback(nullptr, nullptr, Press(this, handler), nullptr);
    }
    for (UIButton& tier : buttonTierList) {
        tier.Init();
        tier.SetCallback(nullptr, nullptr, Press(this, &UIHUBWorkshop::OnTierButton), nullptr);
    }
    // The unit tab starts lit, in step with the end of this method, where the mech panel is the
    // only information panel switched on.
    if (buttonTabUnit.imgHighlight) buttonTabUnit.imgHighlight->SetEnabled(true);
    if (buttonBuild.rootObj) {
        buttonBuild.Init();
        buttonBuild.SetCallback(nullptr, nullptr, Press(this, &UIHUBWorkshop::OnBuildButton),
                                nullptr);
    }

    // Every row is made here once; afterwards rows are only filled, shown and hidden.
    if (!itemList.empty() && itemList[0].rootObj) {
        // Cuts the list to its first row, which is the pattern for the rest, so the final row
        // count does not depend on how many the scene supplied.
        itemList.resize(1);
        itemList[0].Init();
        // This refers to the scene object and not to the vector element, so it stays valid when
        // push_back reallocates the list.
        const engine::Object& src = *itemList[0].rootObj;
        for (std::int32_t i = 1; i < itemRowCount; ++i)
            itemList.push_back(UIWorkItem::Clone(src, "Item" + std::to_string(i + 1), {}));
        for (UIWorkItem& row : itemList)
            row.SetCallback(nullptr, nullptr, Press(this, &UIHUBWorkshop::OnItem), nullptr);
        if (itemList[selectedIdx].imgHighlight)
            itemList[selectedIdx].imgHighlight->SetEnabled(true);
    }
    // Queue rows: the row itself takes no press, its last child is its cancel button.
    auto makeQueue = [this](std::vector<UIButton>& rows, std::int32_t count,
                            std::vector<UIButton>& cancels, Handler onCancel) {
        if (rows.empty() || !rows[0].rootObj) return;
        rows.resize(1);
        rows[0].Init();
        const engine::Object& src = *rows[0].rootObj;
        for (std::int32_t i = 1; i < count; ++i)
            rows.push_back(UIButton::Clone(src, "Item" + std::to_string(i + 1), {}));
        // The cancel handlers take a button's position in this list as the job index. The buttons
        // are therefore collected in row order, and each row needs a child to serve as its button.
        cancels.clear();
        for (UIButton& row : rows) {
            if (row.button) row.button->SetInteractable(false);
            const int n = row.rootT ? row.rootT->ChildCount() : 0;
            if (n == 0) continue;
            // The reference is used only before the next emplace_back, which may move the
            // elements.
            UIButton& cancel = cancels.emplace_back(&row.rootT->Child(n - 1)->GetObject());
            cancel.SetCallback(nullptr, nullptr, Press(this, onCancel), nullptr);
        }
    };
    makeQueue(progressList, productionRowCount, cancelBuildButtonList,
              &UIHUBWorkshop::OnCancelBuildButton);
    makeQueue(researchList, researchRowCount, cancelResearchButtonList,
              &UIHUBWorkshop::OnCancelResearchButton);

    if (researchItem.rootObj) {
        researchItem.Init();
        if (researchItem.button) researchItem.button->SetInteractable(false);
    }
    if (buttonMechSwitchTab.rootObj) {
        buttonMechSwitchTab.Init();
        buttonMechSwitchTab.SetCallback(nullptr, nullptr,
                                        Press(this, &UIHUBWorkshop::OnMechSwitchTab), nullptr);
    }
    if (uiStatsDisplay) uiStatsDisplay->Init();

    const engine::Ref<UIHUBWorkshop> self(this);
    // Only the two pointer slots for entering and leaving are set; the icons have no press action.
    for (UIObject& icon : mechAbilityItemList) {
        icon.Init();
        icon.SetCallback(
            [self](engine::Object* o) {
                if (UIHUBWorkshop* s = self.Get()) s->OnHoverMechAbilityItem(o);
            },
            [self](engine::Object* o) {
                if (UIHUBWorkshop* s = self.Get()) s->OnExitMechAbilityItem(o);
            },
            nullptr, nullptr);
    }

    // From the stats page's starting value to the overview page.
    OnMechSwitchTab(nullptr, -1);
    UIUtility::SetActive(mechInfoObj, true);
    UIUtility::SetActive(moduleInfoObj, false);
    UIUtility::SetActive(weaponInfoObj, false);
    DisableTierButton();
    // Published last, so the static operations find no screen until its rows, callbacks and panels
    // are ready.
    instance = this;
}

void UIHUBWorkshop::OnFirstFrame() {
    UIScreen::OnFirstFrame();
    thisObj->SetActive(false);
}

// The queues and the item list follow the clock and the workshop only while the screen's
// object is active.
void UIHUBWorkshop::OnEnable() {
    // The handles are kept because OnDisable needs them to unsubscribe. Each enable overwrites
    // them, so it has to be paired with a disable, or the earlier subscription could no longer be
    // removed.
    hourHandler_ = Korvane::TimeControl::onNewHourE.Add(this, [this] { NewHour(); });
    researchHandler_ = KVWorkshop::onResearchCompleteE.Add(
        this, [this](std::int32_t type) { ResearchComplete(type); });
}

void UIHUBWorkshop::OnDisable() {
    Korvane::TimeControl::onNewHourE.Remove(hourHandler_);
    KVWorkshop::onResearchCompleteE.Remove(researchHandler_);
}

// ---- opening and closing ----------------------------------------------------------------------

void UIHUBWorkshop::Show() {
    if (UIHUBWorkshop* self = instance.Get()) self->_Show();
}

void UIHUBWorkshop::Hide() {
    UIHUBWorkshop* self = instance.Get();
    if (!self) return;
    UIUtility::SetActive(self->previewObj, false);
    Korvane::HUBMechPreview::Hide();
    // The matching loop in _Show switches these icons on again. The two loops must cover the same
    // images, or icons would stay off after reopening.
    for (UIWorkItem& row : self->itemList)
        if (row.imgIcon) row.imgIcon->SetEnabled(false);
    self->_Hide(0.25f);
}

void UIHUBWorkshop::_Show() {
    // This has to run before UpdateItemList, which hides the build button again when no row is
    // visible.
    for (UIButton* b :
         {&buttonTabModule, &buttonTabUnit, &buttonTabWeapon, &buttonBuild, &buttonMechSwitchTab})
        if (b->rootObj) b->SetActive(true);
    for (UIWorkItem& row : itemList)
        if (row.imgIcon) row.imgIcon->SetEnabled(true);
    for (UIButton& tier : buttonTierList)
        if (tier.rootObj) tier.SetActive(true);
    // Hours and finished research are not followed while the screen is inactive, so the item list
    // and both queues are brought up to date before it appears.
    UpdateItemList();
    UpdateProgressList();
    UpdateResearchItem();
    UITutorial::ShowWorkshop(0.75f);
    UIScreen::_Show();
    // The frame is null when the preview object or its RectTransform is absent, and the viewport
    // is then left as it is.
    if (const auto* frame =
            previewObj ? previewObj->GetComponent<engine::RectTransform>() : nullptr)
        Korvane::HUBMechPreview::FitViewport(*frame);
    // The selection is made one frame later, so until then the information panel keeps what it
    // last showed.
    StartRoutine(Test());
}

// Waits a frame and then selects the first visible row as if it had been pressed. With no visible
// row the lookup gives 0, and the selection ends in ClearInfo because activeItemCount is 0.
engine::Routine UIHUBWorkshop::Test() {
    co_await engine::NextFrame{};
    const std::int32_t first = GetFirstActiveItemIdx();
    if (first < static_cast<std::int32_t>(itemList.size()))
        OnItem(itemList[static_cast<std::size_t>(first)].rootObj.Get(), -1);
}

// ---- the item list ----------------------------------------------------------------------------

std::shared_ptr<KVItem> UIHUBWorkshop::CatalogueItem(std::int32_t idx) const {
    // A negative index is refused before the cast, which would turn -1 into a huge number. The
    // size test in each case covers the upper end, and the null it gives is what hides surplus
    // rows in UpdateItemList.
    if (idx < 0) return nullptr;
    const auto i = static_cast<std::size_t>(idx);
    switch (tab) {
        case _Tab::Unit: {
            const auto& list = KVUnitManager::GetTemplateUnitList();
            return i < list.size() ? list[i] : nullptr;
        }
        case _Tab::Module: {
            const auto& list = KVUnitManager::GetTemplateUnitModuleList();
            return i < list.size() ? list[i] : nullptr;
        }
        case _Tab::Weapon: {
            const auto& list = KVUnitManager::GetTemplateUnitWeaponList();
            return i < list.size() ? list[i] : nullptr;
        }
    }
    return nullptr;
}

// Tells whether an item belongs under the chosen tier button. On the unit tab, tier 1 gives
// AssaultMech + 0 and tier 3 gives AssaultMech + 2, so the three class values must be consecutive
// and in button order.
bool UIHUBWorkshop::InView(const KVItem& item) const {
    if (tab != _Tab::Unit) return item.GetTier() == currentTier;
    const auto* mech = dynamic_cast<const KVUnit*>(&item);
    // Tier buttons stand for the mech classes on this tab: assault, support, tactical.
    return mech && mech->GetUnitType() == Korvane::AssaultMech + (currentTier - 1);
}

void UIHUBWorkshop::FillRow(UIWorkItem& row, KVItem& item) {
    const bool buildable = item.IsBuildable();
    // Units are counted by the manager under their ID, while modules and weapons report their own
    // stock.
    const std::int32_t count =
        tab == _Tab::Unit ? KVUnitManager::GetUnitCount(item.GetID()) : item.StockCount();
    if (row.label) {
        row.label->SetText(item.GetName());
        row.label->SetColor(buildable ? kBuildableName : kLockedName);
    }
    if (row.labelAlt) {
        row.labelAlt->SetText("owned:<B>" + std::to_string(count) + "</B>");
        row.labelAlt->SetEnabled(buildable);
    }
    if (row.imgIcon) {
        row.imgIcon->SetSprite(item.GetIcon());
        // Material and colour are set in both cases because rows are reused across tabs and tiers:
        // a buildable item has to clear the grey look that a locked one left on the row.
        row.imgIcon->SetMaterial(buildable ? nullptr : UIMain::GetGreyScaleMat());
        const float dim = tab == _Tab::Module ? 0.5f : 0.75f;
        row.imgIcon->SetColor(buildable ? glm::vec4(1.0f) : glm::vec4(dim));
    }
    if (tab == _Tab::Unit) {
        // Hides a badge that a module or weapon may have left on this row.
        if (row.imgIconAlt) row.imgIconAlt->SetEnabled(false);
    } else {
        ShowTierBadge(row.imgIconAlt, item.GetTier());
    }
    if (row.imgLocked) row.imgLocked->SetEnabled(!buildable);
}

// Refills every row for the current tab and tier and returns the index of the first visible one,
// or -1 when none is. The index is a catalogue position: if entries 0 to 3 are out of view and
// entry 4 is in view, the result is 4.
std::int32_t UIHUBWorkshop::UpdateItemList() {
    activeItemCount = 0;
    std::int32_t first = -1;
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(itemList.size()); ++i) {
        UIWorkItem& row = itemList[static_cast<std::size_t>(i)];
        const std::shared_ptr<KVItem> item = CatalogueItem(i);
        // An item without its schematic is not listed at all. One that is listed but not yet
        // buildable appears in the locked style and is offered for research.
        if (!item || !item->OwnedSchematic() || !InView(*item)) {
            row.SetActive(false);
            continue;
        }
        FillRow(row, *item);
        row.SetActive(true);
        ++activeItemCount;
        if (first < 0) first = i;
    }
    if (itemListScrollRect) itemListScrollRect->SetVerticalNormalizedPosition(1.0f);
    // The content height follows the visible rows only: five rows give 76 * 5 + 14 = 394.
    if (contentRect)
        contentRect->SetSizeDelta(
            {contentRect->SizeDelta().x, 76.0f * static_cast<float>(activeItemCount) + 14.0f});
    if (buttonBuild.rootObj) buttonBuild.SetActive(activeItemCount > 0);
    return first;
}

// ---- selection and information ----------------------------------------------------------------

void UIHUBWorkshop::OnItem(engine::Object* butObj, int) {
    OnItem(GetItemIndex(butObj));
}

void UIHUBWorkshop::OnItem(std::int32_t newIndex) {
    // Reached both from presses and from code, so the index is checked here before it is stored.
    if (newIndex < 0 || newIndex >= static_cast<std::int32_t>(itemList.size())) return;
    // The old highlight goes off before the new one comes on. In the reverse order, selecting the
    // current row again would leave it dark.
    if (selectedIdx >= 0 && selectedIdx < static_cast<std::int32_t>(itemList.size()) &&
        itemList[static_cast<std::size_t>(selectedIdx)].imgHighlight)
        itemList[static_cast<std::size_t>(selectedIdx)].imgHighlight->SetEnabled(false);
    if (itemList[static_cast<std::size_t>(newIndex)].imgHighlight)
        itemList[static_cast<std::size_t>(newIndex)].imgHighlight->SetEnabled(true);
    // Has to be stored before UpdateItemInfo, which looks the item up by this index.
    selectedIdx = newIndex;
    UpdateItemInfo();
    UITooltip::Hide();
}

// Makes a new unit from the chassis ID, so the panel and the preview work on an object of their
// own and not on the catalogue entry.
std::shared_ptr<KVUnit> UIHUBWorkshop::BuiltMech(const KVUnit& chassis) {
    return std::make_shared<KVUnit>(chassis.GetID());
}

void UIHUBWorkshop::FillMechInfo(const KVUnit& chassis) {
    const std::shared_ptr<KVUnit> mech = BuiltMech(chassis);
    UIUtility::SetText(lbType, Korvane::UnitTypeName(mech->GetUnitType()));
    // The first row is picked a frame after opening: a workshop closed meanwhile shows nothing.
    if (canvasGroup && canvasGroup->Interactable()) {
        UIUtility::SetActive(previewObj, true);
        Korvane::HUBMechPreview::Show(mech);
    }
    for (std::size_t i = 0; i < mechAbilityItemList.size(); ++i) {
        UIObject& icon = mechAbilityItemList[i];
        // The ability list may be shorter than the row of icons or hold an empty entry; in both
        // cases the icon is hidden.
        const bool has = i < mech->abilityList.size() && mech->abilityList[i];
        if (has && icon.imgIcon) icon.imgIcon->SetSprite(mech->abilityList[i]->GetIcon());
        icon.SetActive(has);
    }
    if (buttonMechSwitchTab.rootObj) buttonMechSwitchTab.SetActive(true);
    if (uiStatsDisplay) uiStatsDisplay->Show(*mech);
    UIUtility::SetText(lbMechModCount, "Module Slots: " + std::to_string(mech->moduleList.size()));
    UIUtility::SetText(lbDespMech, mech->desp);
    UIUtility::SetActive(mechInfoObj, true);
}

void UIHUBWorkshop::UpdateItemInfo() {
    // With no visible row, selectedIdx can still point to a valid entry of the catalogue. Without
    // this test the panel would describe an item that the list does not show.
    if (activeItemCount == 0) {
        ClearInfo();
        return;
    }
    const std::shared_ptr<KVItem> item = CatalogueItem(selectedIdx);
    if (!item) {
        ClearInfo();
        return;
    }
    if (tab == _Tab::Module) {
        UIUtility::SetText(lbType, "Mech Module");
        if (const auto* module = item->GetModule())
            UIUtility::SetText(lbDespModule, module->GetFullStatsDesp());
    } else if (tab == _Tab::Weapon) {
        if (const auto* weapon = item->GetWeapon()) {
            if (const std::string kind = Korvane::WeaponKindName(weapon->unitType); !kind.empty())
                UIUtility::SetText(lbType, kind);
            UIUtility::SetText(lbDespWeapon, weapon->GetFullStatsDesp());
        }
    } else if (const KVUnit* chassis = item->GetUnit()) {
        FillMechInfo(*chassis);
    }

    // This one answer selects the name colour, the currency, the button text and the hours, so the
    // panel speaks of either building or research throughout.
    const bool buildable = item->IsBuildable();
    if (lbName) {
        lbName->SetText(item->GetName());
        lbName->SetColor(buildable ? kBuildableName : kLockedName);
    }
    if (lbCost) {
        if (buildable) {
            const std::int32_t cost = item->GetBuildCost();
            lbCost->SetText(std::to_string(cost) + "Parts");
            // Parts go in the second argument and credits in the first, with 0 for the currency
            // that is not charged.
            lbCost->SetColor(UI::GetCostColor(0, cost));
        } else {
            const std::int32_t cost = item->GetResearchCost();
            lbCost->SetText(std::to_string(cost) + "credits");
            lbCost->SetColor(UI::GetCostColor(cost, 0));
        }
    }
    UIUtility::SetText(buttonBuild.label, buildable ? "Build" : "Research");
    const std::int32_t hours = buildable ? item->GetBuildDuration() : item->GetResearchDuration();
    UIUtility::SetText(buttonBuild.labelAlt, "require " + std::to_string(hours) + "-hours");
    // OnBuildButton relies on this flag to choose between the two requests and does not ask the
    // item again.
    isResearchItem = !buildable;
}

void UIHUBWorkshop::ClearInfo() {
    for (const auto* label : {&lbName, &lbType, &lbCost, &lbDespMech, &lbDespWeapon, &lbDespModule})
        UIUtility::SetText(*label, "");
    // Only the unit tab hides its panel, and FillMechInfo shows it again with the next mech. The
    // module and weapon panels stay on with blank texts.
    if (tab == _Tab::Unit) UIUtility::SetActive(mechInfoObj, false);
    if (tab == _Tab::Unit) Korvane::HUBMechPreview::Hide();
    UITooltip::Hide();
}

void UIHUBWorkshop::OnMechSwitchTab(engine::Object*, int) {
    // Flips between page 0, the overview, and page 1, the statistics. Coming from 1, the overview
    // goes on, the statistics go off and the button reads "Stats Info": the label names the page
    // that the next press opens.
    const std::int32_t old = currentMechTab;
    currentMechTab = old == 0 ? 1 : 0;
    UIUtility::SetActive(mechOverviewTab, old != 0);
    UIUtility::SetActive(mechStatsTab, currentMechTab != 0);
    UIUtility::SetText(buttonMechSwitchTab.label,
                       currentMechTab != 0 ? "Quick View" : "Stats Info");
    UITooltip::Hide();
}

void UIHUBWorkshop::OnHoverMechAbilityItem(engine::Object* butObj) {
    // Icon i is taken as ability i of the catalogue entry, whereas FillMechInfo filled the icons
    // from a new unit with the same ID, so both ability lists need the same order.
    const std::shared_ptr<KVItem> item = tab == _Tab::Unit ? CatalogueItem(selectedIdx) : nullptr;
    const KVUnit* mech = item ? item->GetUnit() : nullptr;
    if (!mech) return;
    for (std::size_t i = 0; i < mechAbilityItemList.size(); ++i) {
        const UIObject& icon = mechAbilityItemList[i];
        if (icon.rootObj.Get() != butObj) continue;
        if (i >= mech->abilityList.size() || !mech->abilityList[i]) return;
        UITooltip::Show(mech->abilityList[i]->desp, UI::GetCorner(icon.rectT.Get(), 3), 2,
                        {0.0f, -0.3f, 0.0f}, nullptr, 350.0f);
        return;
    }
}

void UIHUBWorkshop::OnExitMechAbilityItem(engine::Object*) {}

// ---- queues -----------------------------------------------------------------------------------

void UIHUBWorkshop::UpdateWorkItem(UIButton& uiItem, const WorkItem& wItem) {
    UIUtility::SetText(uiItem.label, wItem.name);
    // Remaining hours, rounded up: a job with one five-minute tick left still reads 1.
    const auto hours = static_cast<std::int32_t>(std::ceil(std::max(wItem.duration, 0.0f) / 12.0f));
    // Twelve ticks make an hour, so 25 ticks left give 2.08 and read as 3. A negative remainder
    // counts as 0.
    UIUtility::SetText(uiItem.labelAlt, std::to_string(hours) + "hours");
    if (uiItem.imgIcon) uiItem.imgIcon->SetSprite(wItem.icon);
    ShowTierBadge(uiItem.imgIconAlt, wItem.tier);
    if (uiItem.imgHighlight) {
        // The share done: 90 of 120 ticks left give 0.25 and a bar of 55 units. A job with no
        // total duration counts as complete, which avoids dividing by zero, and the clamp keeps
        // the bar within its full width.
        const float p = wItem.durationT > 0.0f
                            ? std::clamp(1.0f - wItem.duration / wItem.durationT, 0.0f, 1.0f)
                            : 1.0f;
        if (auto* r = uiItem.imgHighlight->GetObject().GetComponent<engine::RectTransform>())
            r->SetSizeDelta({kProgressBarWidth * p, 6.0f});
    }
}

void UIHUBWorkshop::UpdateProgressList() {
    const std::vector<WorkItem>& jobs = KVWorkshop::GetWorkItemList();
    for (std::size_t i = 0; i < progressList.size(); ++i) {
        // Row i shows job i, the same numbering the cancel buttons use. Rows beyond the last job
        // are hidden.
        if (i < jobs.size()) {
            UpdateWorkItem(progressList[i], jobs[i]);
            progressList[i].SetActive(true);
        } else {
            progressList[i].SetActive(false);
        }
    }
    // Counts the jobs and not the rows, so the figure stays right even if there are more jobs than
    // rows to show them.
    UIUtility::SetText(lbProgressCount, std::to_string(jobs.size()) + "/" +
                                            std::to_string(KVWorkshop::productionLimit));
}

void UIHUBWorkshop::UpdateResearchItem() {
    const std::vector<WorkItem>& jobs = KVWorkshop::GetResearchItemList();
    for (std::size_t i = 0; i < researchList.size(); ++i) {
        if (i < jobs.size()) {
            UpdateWorkItem(researchList[i], jobs[i]);
            researchList[i].SetActive(true);
        } else {
            researchList[i].SetActive(false);
        }
    }
}

void UIHUBWorkshop::NewHour() {
    UpdateResearchItem();
    UpdateProgressList();
}

void UIHUBWorkshop::ResearchComplete(std::int32_t type) {
    // Types are numbered one above the tab values, as in OnBuildButton. A completion on another
    // tab can be skipped because SwitchTab rebuilds the list when that tab is opened.
    if (type == static_cast<std::int32_t>(tab) + 1) UpdateItemList();
}

// ---- tabs and tiers ---------------------------------------------------------------------------

void UIHUBWorkshop::SwitchTab(_Tab newTab, UIButton& tabButton) {
    // Pressing the tab that is already open keeps the selection and the scroll position.
    if (tab == newTab) return;
    ClearTab();
    // Must change before UpdateItemList, because the catalogue lookup, the filter and the row
    // filling all read it.
    tab = newTab;
    const std::int32_t first = UpdateItemList();
    if (tabButton.imgHighlight) tabButton.imgHighlight->SetEnabled(true);
    UIUtility::SetActive(previewObj, tab == _Tab::Unit);
    if (tab != _Tab::Unit) Korvane::HUBMechPreview::Hide();
    UIUtility::SetActive(mechInfoObj, tab == _Tab::Unit);
    UIUtility::SetActive(moduleInfoObj, tab == _Tab::Module);
    UIUtility::SetActive(weaponInfoObj, tab == _Tab::Weapon);
    // This comes after the panels are switched, so that ClearInfo can hide the mech panel again
    // when the unit tab has nothing to show.
    if (first < 0) {
        ClearInfo();
    } else {
        OnItem(first);
    }
    // The tier survives the switch: button 2 is "Support Mech" here and tier 2 elsewhere.
    if (tab == _Tab::Unit) {
        DisableTierButton();
    } else {
        EnableTierButton();
    }
}

void UIHUBWorkshop::OnUnitTab(engine::Object*, int) {
    SwitchTab(_Tab::Unit, buttonTabUnit);
}

void UIHUBWorkshop::OnModuleTab(engine::Object*, int) {
    SwitchTab(_Tab::Module, buttonTabModule);
}

void UIHUBWorkshop::OnWeaponTab(engine::Object*, int) {
    SwitchTab(_Tab::Weapon, buttonTabWeapon);
}

void UIHUBWorkshop::OnTierButton(engine::Object* butObj, int) {
    // The tier is the button's position plus one, so the third button gives tier 3.
    const std::int32_t newTier = GetCancelItemIndex(butObj, buttonTierList) + 1;
    if (newTier == currentTier) return;
    // Finds the button of a tier, or null when there is none. Tier 0 wraps to a huge index in the
    // unsigned cast and so fails the same bounds test as a tier that is too high.
    const auto at = [this](std::int32_t tier) -> UIButton* {
        const auto i = static_cast<std::size_t>(tier - 1);
        return i < buttonTierList.size() ? &buttonTierList[i] : nullptr;
    };
    if (UIButton* old = at(currentTier); old && old->imgHighlight)
        old->imgHighlight->SetEnabled(false);
    if (UIButton* now = at(newTier); now && now->imgHighlight) now->imgHighlight->SetEnabled(true);
    // Set before the refill, since InView filters by it.
    currentTier = newTier;
    const std::int32_t first = UpdateItemList();
    if (first < 0) {
        ClearInfo();
    } else {
        OnItem(first);
    }
}

void UIHUBWorkshop::EnableTierButton() {
    for (std::size_t i = 0; i < buttonTierList.size(); ++i)
        UIUtility::SetText(buttonTierList[i].label, "Tier-" + std::to_string(i + 1));
}

void UIHUBWorkshop::DisableTierButton() {
    static const char* const names[] = {"Assault Mech", "Support Mech", "Tactical Mech"};
    // The second bound keeps the index inside the three names if the scene supplies more tier
    // buttons.
    for (std::size_t i = 0; i < buttonTierList.size() && i < 3; ++i)
        UIUtility::SetText(buttonTierList[i].label, names[i]);
}

void UIHUBWorkshop::ClearTab() {
    // Clears all three highlights, so the caller need not know which tab was lit; SwitchTab then
    // lights the new one.
    for (UIButton* b : {&buttonTabModule, &buttonTabUnit, &buttonTabWeapon})
        if (b->imgHighlight) b->imgHighlight->SetEnabled(false);
}

// ---- research, build and cancel ---------------------------------------------------------------

void UIHUBWorkshop::OnBuildButton(engine::Object*, int) {
    // The workshop receives the item as a kind, numbered from 1, and a position in that kind's
    // catalogue, which selectedIdx already is.
    const std::int32_t kind = static_cast<std::int32_t>(tab) + 1;
    if (isResearchItem) {
        KVWorkshop::ResearchItem(kind, selectedIdx);
        // Redrawn at once; otherwise a new job would not appear until the next hour.
        UpdateResearchItem();
    } else {
        KVWorkshop::BuildItem(kind, selectedIdx);
        UpdateProgressList();
    }
}

void UIHUBWorkshop::OnCancelBuildButton(engine::Object* butObj, int) {
    // Kept in a member because the confirmation may come later from the pop-up, whose callback
    // carries no index of its own.
    cancelBuildIdx = GetCancelItemIndex(butObj, cancelBuildButtonList);
    const WorkItem* job = KVWorkshop::GetWorkItem(cancelBuildIdx);
    if (!job) return;
    // A barely started job is cancelled without a question. Later ones wait for the Confirm
    // button, and the null second callback means that Cancel does nothing here.
    if (BarelyStarted(*job)) {
        ConfirmCancelBuild();
        return;
    }
    // The pop-up can outlast this screen, so its callback holds a reference and tests it before
    // use.
    const engine::Ref<UIHUBWorkshop> self(this);
    UIPopUp::Show2(
        "Cancel the building of " + UI::HighlightTxt(job->name) + "?",
        [self] {
            if (UIHUBWorkshop* s = self.Get()) s->ConfirmCancelBuild();
        },
        nullptr, "Confirm", "Cancel");
}

void UIHUBWorkshop::OnCancelResearchButton(engine::Object* butObj, int) {
    // Research keeps an index of its own, so a pending question about one queue is not redirected
    // by a press in the other.
    cancelResearchIdx = GetCancelItemIndex(butObj, cancelResearchButtonList);
    const WorkItem* job = KVWorkshop::GetResearchItem(cancelResearchIdx);
    if (!job) return;
    // The same threshold as for building, so the warning about a partial refund appears only once
    // more than a tenth is done.
    if (BarelyStarted(*job)) {
        ConfirmCancelResearch();
        return;
    }
    const engine::Ref<UIHUBWorkshop> self(this);
    UIPopUp::Show2(
        "Cancel the research of " + UI::HighlightTxt(job->name) + "?" +
            "\nOnly a portion of the spent credits will be refunded.",
        [self] {
            if (UIHUBWorkshop* s = self.Get()) s->ConfirmCancelResearch();
        },
        nullptr, "Confirm", "Cancel");
}

void UIHUBWorkshop::ConfirmCancelBuild() {
    KVWorkshop::CancelBuilding(cancelBuildIdx);
    // The rows are redrawn from the workshop's list after the request, so they show what it
    // actually holds and not an assumed result.
    UpdateProgressList();
}

void UIHUBWorkshop::ConfirmCancelResearch() {
    KVWorkshop::CancelResearch(cancelResearchIdx);
    UpdateResearchItem();
}

// ---- lookups ----------------------------------------------------------------------------------

std::int32_t UIHUBWorkshop::GetItemIndex(const engine::Object* butObj) const {
    // Rows are recognised by the identity of their root object. An object that belongs to no row
    // gives 0, the same as the first row.
    for (std::size_t i = 0; i < itemList.size(); ++i)
        if (itemList[i].rootObj.Get() == butObj) return static_cast<std::int32_t>(i);
    return 0;
}

// Serves the tier buttons as well as both cancel lists. An object that is not in the list gives 0.
std::int32_t UIHUBWorkshop::GetCancelItemIndex(const engine::Object* butObj,
                                               const std::vector<UIButton>& list) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].rootObj.Get() == butObj) return static_cast<std::int32_t>(i);
    return 0;
}

// Finds the first row that is really on screen: ActiveInHierarchy also needs the parents to be
// active, so the answer is meaningful only while the screen's object is on. Without such a row the
// result is 0 and not -1, unlike UpdateItemList.
std::int32_t UIHUBWorkshop::GetFirstActiveItemIdx() const {
    for (std::size_t i = 0; i < itemList.size(); ++i)
        if (itemList[i].rootObj && itemList[i].rootObj->ActiveInHierarchy())
            return static_cast<std::int32_t>(i);
    return 0;
}

}  // namespace Korvane_UI

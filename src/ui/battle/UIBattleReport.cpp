/*
 * Runs the screen shown after a battle: a squad page with salvage, then a reward page, both canvas
 * groups on one screen object. The battle report event reaches the registered instance, which
 * fills the squad page from the player's units and fades it in. Continue then leads to the reward
 * page if RewardGenerator has a reward, and otherwise closes the report. Squad row, salvage button
 * and player unit share one index, and salvageCount carries the number of wrecks left over to
 * Continue. OnCreate has to run first, since it binds the buttons, sets instance and subscribes to
 * the event.
 */
#include "ui/battle/UIBattleReport.h"

#include "core/KVItem.h"
#include "core/KVMath.h"
#include "core/KVUnit.h"
#include "core/KVUnitManager.h"
#include "core/MainControl.h"
#include "core/RewardGenerator.h"
#include "presentation/AudioManager.h"
#include "tactics/battle/GameControl.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIUtility.h"
#include "ui/frontend/UIPopUp.h"

#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <string>

namespace Korvane_UI {

engine::Ref<UIBattleReport> UIBattleReport::instance;

// After a reset the static Show, ShowReward and Hide find no instance and do nothing until another
// report's OnCreate sets it.
KORVANE_REGISTER_RESET(UIBattleReport) {
    UIBattleReport::instance = nullptr;
}

namespace {

using Korvane::KVUnitManager;
using Korvane::RewardGenerator;

// Shared by the page fades and by the closing of the whole screen, so both run at the same pace.
constexpr float kFade = 0.25f;

// Switches a page's input only. The alpha is left to the caller, which either fades it or sets it
// directly.
void SetPage(const engine::Ref<engine::CanvasGroup>& page, bool on) {
    if (!page) return;
    page->SetInteractable(on);
    page->SetBlocksRaycasts(on);
}

// Input changes at once, before the fade starts: a page fading out takes no more presses, and one
// fading in can be used before it is fully visible.
void FadePage(const engine::Ref<engine::CanvasGroup>& page, bool in) {
    if (!page) return;
    SetPage(page, in);
    if (in)
        UIUtility::FadeIn(page.Get(), kFade, &page->GetObject());
    else
        UIUtility::FadeOut(page.Get(), kFade, &page->GetObject());
}

// The number, then the Hoarder's extra in green; "-" when the two make nothing.
std::string ResourceLine(const std::string& name, std::int32_t amount, std::int32_t hoarder) {
    // The sum decides, so an extra without a base amount still shows: 0 and 5 give "0" followed by
    // a green "+5", while 0 and 0 give "-".
    if (amount + hoarder < 1) return name + UI::HighlightTxt("-");
    return name + UI::HighlightTxt("<B>" + std::to_string(amount) +
                                   UIBattleReport::HoarderText(hoarder) + "</B>");
}

// Binds a button's pointer delegates to the report's handlers.
template <class Enter, class Exit, class Down, class Up>
void Bind(UIButton& b, Enter enter, Exit exit, Down down, Up up) {
    // A button without a root object is left unbound, so a scene may omit it.
    if (!b.rootObj) return;
    b.Init();
    b.SetCallback(enter, exit, down, up);
}

}  // namespace

// ---- Texts ----------------------------------------------------------------------------------

std::string UIBattleReport::StatusText(float status) {
    // The status is a fraction of one, so 0.75 is shown as 75%.
    const std::int32_t pct = Korvane::KVMath::RoundHalfEven(static_cast<double>(status) * 100.0);
    return " - Status: <I><B>" + std::to_string(pct) + "%</B></I>";
}

std::string UIBattleReport::DestroyedText() {
    return " - Status: " + UI::TextToColor4("<I><B>Destroyed</B></I>");
}

std::string UIBattleReport::SalvagedText() {
    return " - Status: " + UI::TextToColor3("<I><B>Salvaged</B></I>");
}

std::string UIBattleReport::SalvageCostText(std::int32_t price) {
    return UI::TextToColor3("<I><B>" + std::to_string(price) + "-credits</B></I>");
}

std::string UIBattleReport::HoarderText(std::int32_t amount) {
    // An empty string lets ResourceLine append the result without a check of its own.
    if (amount < 1) return "";
    return "<color=#64ff64ff>+" + std::to_string(amount) + "</color>";
}

std::string UIBattleReport::RewardKindText(std::int32_t kind, bool schematic) {
    switch (kind) {
        case Korvane::RewardItem::kindMech:
            return schematic ? "Mech Schematic" : "Mech";
        case Korvane::RewardItem::kindModule:
            return schematic ? "Module Schematic" : "Mech Module";
        case Korvane::RewardItem::kindWeapon:
            return schematic ? "Weapon Schematic" : "Mech Weapon";
        default:
            return "";
    }
}

// ---- Class-wide operations ------------------------------------------------------------------

void UIBattleReport::Show() {
    if (UIBattleReport* self = instance.Get()) self->_Show();
}

void UIBattleReport::ShowReward() {
    if (UIBattleReport* self = instance.Get()) self->_ShowReward();
}

void UIBattleReport::Hide() {
    if (UIBattleReport* self = instance.Get()) self->_Hide(kFade);
}

// ---- Creation -------------------------------------------------------------------------------

void UIBattleReport::OnCreate() {
    UIScreen::OnCreate();
    // The button callbacks hold this reference and test it when they fire, not when they are
    // bound.
    const engine::Ref<UIBattleReport> self(this);
    Bind(
        buttonContinueBattle, nullptr, nullptr,
        [self](engine::Object* o, int id) {
            if (self) self->OnContinueButtonBattle(o, id);
        },
        nullptr);
    // These rows only display a mech, so they are initialised without callbacks.
    for (UIButton& row : itemList)
        if (row.rootObj) row.Init();
    // Salvage acts on release, the last delegate, while both Continue buttons act on press. All
    // salvage buttons share the same handlers, which find the slot from the object passed in.
    for (UIButton& b : salvageButtonList)
        Bind(
            b,
            [self](engine::Object* o) {
                if (self) self->OnHoverSalvageButton(o);
            },
            [self](engine::Object* o) {
                if (self) self->OnExitSalvageButton(o);
            },
            nullptr,
            [self](engine::Object* o, int id) {
                if (self) self->OnSalvageMechButton(o, id);
            });
    Bind(
        buttonContinueSalvage, nullptr, nullptr,
        [self](engine::Object* o, int id) {
            if (self) self->OnContinueButtonSalvage(o, id);
        },
        nullptr);
    for (UIButton& row : rewardItemList)
        if (row.rootObj) row.Init();
    // Zeroes the anchored position of both pages, whatever offset the scene gave them.
    for (const auto& page : {canvasBattle, canvasSalvage})
        if (page)
            if (auto* r = page->GetObject().GetComponent<engine::RectTransform>())
                r->SetAnchoredPosition({0.0f, 0.0f});
    instance = this;
    // The check against instance keeps a report that is no longer the registered one from opening
    // another when the event fires.
    Korvane::KVUnitManager::onBattleReportE.Add(this, [this] {
        if (instance.Get() == this) Show();
    });
}

void UIBattleReport::OnFirstFrame() {
    UIScreen::OnFirstFrame();
    GetObject().SetActive(false);
}

// ---- Pages ----------------------------------------------------------------------------------

void UIBattleReport::_Show() {
    rewardGranted = false;
    if (buttonContinueBattle.rootObj) buttonContinueBattle.SetActive(true);
    if (buttonContinueSalvage.rootObj) buttonContinueSalvage.SetActive(true);
    FillBattlePage();
    FadePage(canvasBattle, true);
    SetPage(canvasSalvage, false);
    // The running fade is cancelled before the alpha is set, because it could otherwise go on
    // changing the alpha and bring the reward page back into view.
    if (canvasSalvage) {
        UIUtility::CancelFade(canvasSalvage.Get());
        canvasSalvage->SetAlpha(0.0f);
    }
    Korvane::AudioManager::PlayPopUpMenu();
    UIScreen::_Show();
}

void UIBattleReport::_ShowReward() {
    rewardGranted = false;
    // Read by the reward page's Continue, which then leaves the battle's end routine alone.
    showRewardOnly = true;
    FillRewardPage();
    FadePage(canvasSalvage, true);
    SetPage(canvasBattle, false);
    if (canvasBattle) {
        UIUtility::CancelFade(canvasBattle.Get());
        canvasBattle->SetAlpha(0.0f);
    }
    UIScreen::_Show();
}

void UIBattleReport::FillBattlePage() {
    // Recounted on each opening. With slot 0 intact and slots 1 and 2 destroyed, buttons 1 and 2
    // appear and the count becomes 2.
    salvageCount = 0;
    // High Stake keeps the count at zero, so Continue goes on without the salvage question.
    const bool highStake = Korvane::MainControl::HighStake();
    for (std::size_t i = 0; i < itemList.size(); ++i) {
        UIButton& row = itemList[i];
        const auto mech = KVUnitManager::GetPlayerUnit(static_cast<std::int32_t>(i));
        // A wreck salvaged in an earlier battle waits for its restore and is not reported.
        if (!mech || mech->status <= -1.0f) {
            if (row.rootObj) row.SetActive(false);
            continue;
        }
        if (row.imgIcon) row.imgIcon->SetSprite(mech->GetIcon());
        UIUtility::SetText(row.label, mech->GetName());
        UIUtility::SetText(row.labelAlt,
                           mech->destroyed ? DestroyedText() : StatusText(mech->status));
        // With High Stake a lost mech is lost: the buttons stay as the scene made them, hidden.
        if (!highStake && i < salvageButtonList.size()) {
            UIButton& salvage = salvageButtonList[i];
            if (salvage.rootObj) salvage.SetActive(mech->destroyed);
            if (mech->destroyed) ++salvageCount;
        }
        if (row.rootObj) row.SetActive(true);
    }
    UIUtility::SetText(lbSalvageCost, "");
    if (highStake) salvageCount = 0;
}

void UIBattleReport::FillRewardPage() {
    UIUtility::SetText(
        labelSupplies,
        RewardGenerator::rewardSupplies < 1
            ? "Supplies: " + UI::HighlightTxt("-")
            : "Supplies: " + UI::HighlightTxt(
                                 "<B>" + std::to_string(RewardGenerator::rewardSupplies) + "</B>"));
    UIUtility::SetText(labelParts, ResourceLine("Parts: ", RewardGenerator::rewardParts,
                                                RewardGenerator::hoarderParts));
    UIUtility::SetText(labelCredits, ResourceLine("Credits: ", RewardGenerator::rewardCredits,
                                                  RewardGenerator::hoarderCredits));
    const auto& rewards = RewardGenerator::GetRewardItemList();
    // Counts filled rows rather than positions, so a hidden row doesn't upset the stripes: with
    // rows 0 and 2 filled and 1 empty, row 2 counts as the second and stays plain.
    int shown = 0;
    for (std::size_t i = 0; i < rewardItemList.size(); ++i) {
        UIButton& row = rewardItemList[i];
        // Covers both a list shorter than the rows and an entry without an item. Rewards beyond
        // the last row are not displayed.
        if (i >= rewards.size() || !rewards[i].item) {
            if (row.rootObj) row.SetActive(false);
            continue;
        }
        const Korvane::RewardItem& r = rewards[i];
        if (row.imgIcon) row.imgIcon->SetSprite(r.item->GetIcon());
        UIUtility::SetText(row.label, r.item->GetName());
        UIUtility::SetText(row.labelAlt, r.item->GetDesp(-1));
        UIUtility::SetText(row.labelAlt2, RewardKindText(r.rewardType, r.isSchematic));
        // Schematics are labelled in light cyan, finished items in pale amber.
        if (row.labelAlt2)
            row.labelAlt2->SetColor(r.isSchematic
                                        ? glm::vec4(100.0f / 255.0f, 1.0f, 1.0f, 1.0f)
                                        : glm::vec4(1.0f, 225.0f / 255.0f, 150.0f / 255.0f, 1.0f));
        // Every other row is striped, starting with the first.
        if (row.imgHighlight) row.imgHighlight->SetEnabled(shown % 2 == 0);
        ++shown;
        if (row.rootObj) row.SetActive(true);
    }
}

// ---- Salvage --------------------------------------------------------------------------------

int UIBattleReport::SalvageIndex(const engine::Object* butObj) const {
    // Matches by the identity of the root object. Since 0 is also the first slot, a caller can't
    // tell a miss from a match there and has to check the mech it gets.
    for (std::size_t i = 0; i < salvageButtonList.size(); ++i)
        if (butObj && salvageButtonList[i].rootObj.Get() == butObj) return static_cast<int>(i);
    return 0;
}

void UIBattleReport::OnHoverSalvageButton(engine::Object* butObj) {
    const auto mech = KVUnitManager::GetPlayerUnit(SalvageIndex(butObj));
    // An empty squad slot leaves the price text as it was.
    if (!mech) return;
    UIUtility::SetText(lbSalvageCost, SalvageCostText(mech->GetSalvageCost()));
}

void UIBattleReport::OnExitSalvageButton(engine::Object*) {
    UIUtility::SetText(lbSalvageCost, "");
}

void UIBattleReport::OnSalvageMechButton(engine::Object* butObj, int) {
    const int i = SalvageIndex(butObj);
    const auto mech = KVUnitManager::GetPlayerUnit(i);
    // Only a mech lost in this battle can be salvaged: a release on a button that should not
    // be there must not wreck an intact mech or pay twice.
    if (!mech || !mech->destroyed || Korvane::MainControl::HighStake()) return;
    // Nothing on the page changes until the salvage has succeeded, so after a refusal the button
    // stays and the wreck still counts as unsalvaged.
    if (!mech->Salvage()) return;  // the credits were short; the resources said so
    if (static_cast<std::size_t>(i) < itemList.size())
        UIUtility::SetText(itemList[i].labelAlt, SalvagedText());
    // Once the last wreck is salvaged the count reaches 0 and Continue no longer asks.
    --salvageCount;
    if (static_cast<std::size_t>(i) < salvageButtonList.size() && salvageButtonList[i].rootObj)
        salvageButtonList[i].SetActive(false);
    // Clears the price left by the hover here, rather than relying on the hidden button to report
    // the pointer's exit.
    UIUtility::SetText(lbSalvageCost, "");
}

// ---- Continue -------------------------------------------------------------------------------

void UIBattleReport::OnContinueButtonBattle(engine::Object*, int) {
    // With no wreck left to lose there is nothing to confirm.
    if (salvageCount < 1) {
        ContinueConfirm();
        return;
    }
    const engine::Ref<UIBattleReport> self(this);
    // Cancel has no callback, so the squad page stays open and salvage can go on.
    UIPopUp::Show2(
        kSalvageWarning,
        [self] {
            if (self) self->ContinueConfirm();
        },
        nullptr, "Confirm", "Cancel");
}

void UIBattleReport::ContinueConfirm() {
    // The rewards are written into the page before it fades in. Without a reward the second page
    // is skipped and the battle's end routine is released from here.
    if (RewardGenerator::HasReward()) {
        Korvane::AudioManager::PlayPopUpMenu();
        FillRewardPage();
        FadePage(canvasBattle, false);
        FadePage(canvasSalvage, true);
        return;
    }
    Korvane::GameControl::ClearPostBattleUI();
    Hide();
}

void UIBattleReport::OnContinueButtonSalvage(engine::Object*, int) {
    // The Hoarder's extra stays pending after a grant, so a second grant would pay it again.
    if (!rewardGranted) {
        // Set before the grant, so the flag already holds while the resources are being handed
        // over.
        rewardGranted = true;
        RewardGenerator::CacheRscReward();
    }
    // The flag is read before it is cleared; the other order would release the end routine even
    // for a report opened by ShowReward.
    if (!showRewardOnly) Korvane::GameControl::ClearPostBattleUI();
    showRewardOnly = false;
    Hide();
}

}  // namespace Korvane_UI

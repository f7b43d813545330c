/*
 * Runs the editing of one roster mech, which the handlers look up again through currentIndex
 * instead of holding on to it. Opening, stepping to another mech and equipping go through
 * UpdateDisplay, which copies the mech onto dummyUnit and refills the widgets from the two.
 * Previews work on dummyUnit, and OnClearPreview copies the real mech back over it, while
 * equipping works on the real mech. The flags changed and weaponChanged gather over one opening,
 * across every mech visited, and Hide reads them to decide on the save and the hangar rebuild.
 */
#include "ui/hub/UIMechView.h"

#include "core/HUBHangerView.h"
#include "core/HUBMechPreview.h"
#include "core/KVUnit.h"
#include "core/KVUnitManager.h"
#include "core/KVUnitModule.h"
#include "core/KVUnitWeapon.h"
#include "core/MainControl.h"
#include "core/RscControl.h"
#include "core/UnitItemDB.h"
#include "presentation/AudioManager.h"
#include "presentation/ColorManager.h"
#include "presentation/ResolutionControl.h"
#include "presentation/ScreenState.h"
#include "save/KVSave.h"
#include "tactics/units/KVAbility.h"
#include "tactics/units/_UnitType.h"
#include "ui/campaign/UIMessage.h"
#include "ui/campaign/UITutorial.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIMain.h"
#include "ui/framework/UITooltip.h"
#include "ui/framework/UIUtility.h"
#include "ui/frontend/UIPopUp.h"
#include "ui/hub/UIColorSelect.h"
#include "ui/hub/UIHUBHanger.h"
#include "ui/hub/UIInventory.h"
#include "ui/hub/UIMechStatsDisplay.h"

#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <string>

namespace Korvane_UI {

using Korvane::KVUnit;
using Korvane::KVUnitManager;

engine::Ref<UIMechView> UIMechView::instance;

// The reference is static and so is not tied to the life of one view. Once it is cleared, Show and
// Hide do nothing and IsActive answers false.
KORVANE_REGISTER_RESET(UIMechView) {
    UIMechView::instance = nullptr;
}

namespace {

// Also the price written on the restore button. The texts there and in the pop-ups spell out 20, 4
// and 50 themselves, so they have to be changed together with these constants.
constexpr std::int32_t kUpgradeCost = 20;
constexpr std::int32_t kUpgradePower = 4;
constexpr std::int32_t kMaxPowerLevel = 3;
constexpr std::int32_t kScrapGain = 50;

constexpr glm::vec4 kWeaponAbilityTint{1.0f, 0.5882353f, 0.0f, 0.5f};
constexpr glm::vec4 kAbilityTint{1.0f, 1.0f, 1.0f, 0.21f};
constexpr glm::vec4 kModuleLabel{1.0f, 0.78431374f, 0.39215687f, 1.0f};

// The kind of a weapon by the mech class it is made for.
struct WeaponKind {
    // UpdateDisplay compares this with the weapon's own unitType; the text and colour of the
    // matching row go to the second label of the weapon button.
    std::int32_t unitType;
    const char* text;
    glm::vec4 colour;
};
constexpr WeaponKind kWeaponKinds[] = {
    {Korvane::AssaultMech, "Energy Weapon", {0.4f, 1.0f, 0.4f, 1.0f}},
    {Korvane::SupportMech, "Kinetic Weapon", {1.0f, 0.4f, 0.0f, 1.0f}},
    {Korvane::TacticalMech, "Tactical Weapon", {0.3f, 1.0f, 1.0f, 1.0f}},
};

// A value outside the three cases falls through the switch and gives an empty label.
std::string PaintJobName(KVUnit::_PaintJob job) {
    switch (job) {
        case KVUnit::Alt:
            return "Alt";
        case KVUnit::Single:
            return "Single";
        case KVUnit::Dual:
            return "Dual";
    }
    return "";
}

// Rounds to the nearest whole number, so 0.756 reads "76%" and 0.996 already reads "100%".
std::string Percent(float status) {
    return std::to_string(static_cast<int>(std::lround(status * 100.0f))) + "%";
}

// A level for which GetIcon returns no sprite switches the image off, so no badge from the
// previous mech or item stays visible. SetIcon, in contrast, switches its image on whatever sprite
// it is given.
void ShowBadge(const engine::Ref<engine::Image>& image, std::int32_t level) {
    if (!image) return;
    const auto badge = Korvane::UnitItemDB::GetIcon(level);
    image->SetSprite(badge);
    image->SetEnabled(badge != nullptr);
}

void SetIcon(const engine::Ref<engine::Image>& image, std::shared_ptr<engine::Sprite> sprite) {
    if (!image) return;
    image->SetSprite(std::move(sprite));
    image->SetEnabled(true);
}

void DisableIcons(UIButton& b) {
    if (b.imgIcon) b.imgIcon->SetEnabled(false);
    if (b.imgIconAlt) b.imgIconAlt->SetEnabled(false);
}

// Finds a widget by the identity of its root object, which is what the callbacks receive. The
// callers treat -1 differently: OnModuleButton and OnHoverAbilityItem fall back to the first
// entry, OnHoverModuleButton gives up.
template <typename List>
std::int32_t IndexOf(const List& list, const engine::Object* obj) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].rootObj.Get() == obj) return static_cast<std::int32_t>(i);
    return -1;
}

// Binds a member handler to a view as a callback. The view is captured as a plain pointer, so the
// callback must not run after the view is gone.
CallbackInputDependent Press(UIMechView* view, void (UIMechView::*handler)(engine::Object*, int)) {
    return [view, handler](engine::Object* obj, int id) { (view->*handler)(obj, id); };
}

}  // namespace

// ---- opening and closing ---------------------------------------------------------------------

void UIMechView::Show(std::int32_t idx) {
    if (UIMechView* self = instance.Get()) self->_Show(idx);
}

// ConfirmScrap calls this with the roster slot already emptied, so nothing here may count on a
// current mech. The two flags are not cleared here; _Show resets them at the next opening.
void UIMechView::Hide() {
    UIMechView* self = instance.Get();
    if (!self) return;
    if (self->weaponChanged) Korvane::HUBHangerView::UpdateDisplay();  // the models carry weapons
    if (self->changed && Korvane::MainControl::IronMan()) Korvane::KVSave::Save();
    self->ClearAllButtonHighlight();
    UITooltip::Hide();
    if (self->uiInventory) self->uiInventory->Hide();
    if (self->previewObj) self->previewObj->SetActive(false);
    self->CoverHangarPanels(false);
    self->_Hide(0.25f);
}

void UIMechView::CoverHangarPanels(bool cover) {
    UIHUBHanger* hangar = UIHUBHanger::instance.Get();
    engine::CanvasGroup* group = hangar ? hangar->canvasGroup.Get() : nullptr;
    // The comparison makes repeated calls harmless to the stored alpha. Without it a second _Show
    // on an open editor would record the 0 set by the first, and closing would then bring the
    // panels back at 0.
    if (!group || cover == hangarCovered_) return;
    hangarCovered_ = cover;
    if (cover) {
        hangarAlpha_ = group->Alpha();
        group->SetAlpha(0.0f);
    } else {
        group->SetAlpha(hangarAlpha_);
    }
}

bool UIMechView::IsActive() {
    const UIMechView* self = instance.Get();
    return self && self->thisObj && self->thisObj->ActiveSelf();
}

bool UIMechView::IsOn() {
    return IsActive();
}

void UIMechView::OnCreate() {
    UIScreen::OnCreate();
    if (uiInventory) uiInventory->Init(this);
    if (uiStatsDisplay) uiStatsDisplay->Init();
    // The 100 is only a starting maximum; each UpdateDisplay replaces it with the power of the
    // mech shown.
    powerItem.Init(100.0f);
    powerItem.SetColor(colorPowerUsage, glm::vec4(1.0f));
    AttachHandlers();
    // Set after the widgets are initialised and the handlers attached, so the static entry points
    // find no view until it is ready.
    instance = this;
    Korvane::ScreenState::SetAnswer(Korvane::ScreenState::Ask::MechViewOn, this,
                                    [] { return IsOn(); });
}

void UIMechView::AttachHandlers() {
    if (lbFieldName)
        lbFieldName->EditingEnded().Add(
            this, [this](const std::string& text) { OnMechNameChanged(text); });
    // Of the four callback places the third is the press and the fourth the release. The restore
    // button is the one that uses the fourth, so it is set up separately below.
    const auto press = [](UIButton& b, CallbackInputDependent down) {
        b.Init();
        b.SetCallback(nullptr, nullptr, std::move(down), nullptr);
    };
    if (buttonNext.rootObj) press(buttonNext, Press(this, &UIMechView::OnNextUnitButton));
    if (buttonPrev.rootObj) press(buttonPrev, Press(this, &UIMechView::OnPrevUnitButton));
    if (buttonClose.rootObj) press(buttonClose, Press(this, &UIMechView::OnCloseButton));
    if (buttonRestore.rootObj) {
        buttonRestore.Init();
        buttonRestore.SetCallback(nullptr, nullptr, nullptr,
                                  Press(this, &UIMechView::OnRestoreButton));
    }
    press(weaponButton, Press(this, &UIMechView::OnWeaponButton));
    for (UIButton& b : moduleButtonList) press(b, Press(this, &UIMechView::OnModuleButton));
    press(buttonScrap, Press(this, &UIMechView::OnScrapButton));
    press(powerLevelButton, Press(this, &UIMechView::OnPowerLevelButton));
    // The ability items take the first two places, hover and exit, and do not react to presses.
    for (UIObject& item : abilityItemList) {
        item.Init();
        item.SetCallback([this](engine::Object* obj) { OnHoverAbilityItem(obj); },
                         [this](engine::Object* obj) { OnExitAbilityItem(obj); }, nullptr, nullptr);
    }
    if (butColor1.rootObj) press(butColor1, Press(this, &UIMechView::OnColorButton1));
    if (butColor2.rootObj) press(butColor2, Press(this, &UIMechView::OnColorButton2));
    press(butPaintJob, Press(this, &UIMechView::OnPaintJobButton));
}

void UIMechView::OnFirstFrame() {
    UIScreen::OnFirstFrame();
    // UpdateDisplay makes the scratch mech as well if it is still missing, so a refresh does not
    // depend on this having run.
    dummyUnit = std::make_shared<KVUnit>(0);
    thisObj->SetActive(false);
}

void UIMechView::_Show(std::int32_t idx) {
    // An empty slot is turned away before currentIndex or any widget is touched, so a failed
    // opening leaves the view as it was.
    if (!KVUnitManager::GetPlayerUnit(idx)) return;
    currentIndex = idx;
    for (UIButton* b : {&buttonPrev, &buttonNext, &buttonClose, &weaponButton})
        if (b->rootObj) b->SetActive(true);
    for (UIButton& b : moduleButtonList) b.SetActive(true);
    powerLevelButton.SetActive(true);
    // This flag and changed below start out false at each opening, so that closing reacts to the
    // edits of this opening alone. StepUnit leaves both as they are, so an edit to one mech still
    // counts after moving on to the next.
    weaponChanged = false;
    UpdateDisplay();
    if (previewObj) previewObj->SetActive(true);
    if (previewHole) Korvane::HUBMechPreview::FitViewport(*previewHole);
    CoverHangarPanels(true);
    UITooltip::Hide();
    UITutorial::ShowMechView(0.75f);
    changed = false;
    UIScreen::_Show();
}

// ---- refresh ---------------------------------------------------------------------------------

std::shared_ptr<KVUnit> UIMechView::GetCurrentPlayerUnit() const {
    return KVUnitManager::GetPlayerUnit(currentIndex);
}

// Works on a copy of the list, so adding the weapon's ability does not alter the mech. The order
// fixes the item indices: with two chassis abilities the weapon's ability is item 2, both on
// screen and in OnHoverAbilityItem.
std::vector<std::shared_ptr<Korvane::KVAbility>> UIMechView::AbilitiesOf(const KVUnit& m) {
    std::vector<std::shared_ptr<Korvane::KVAbility>> list = m.abilityList;
    if (m.weapon && m.weapon->ability) list.push_back(m.weapon->ability);
    return list;
}

void UIMechView::ShowStatusText(const KVUnit& m) {
    // Only a status below zero counts as damaged; exactly 0 reads "0%". UpdateDisplay uses the
    // same test for offering the restore.
    UIUtility::SetText(labelStatus, m.status < 0.0f ? "Damaged" : Percent(m.status));
    if (labelStatus) labelStatus->SetColor(UI::GetStatusColor(m.status));
}

void UIMechView::ShowPowerUse(const KVUnit& unit, bool asDifference) {
    // The unit gives what remains, so the use is the difference: a power of 30 with 12 remaining
    // shows "18/30". The bar's maximum is not set here but by UpdateDisplay beforehand.
    const std::int32_t used = unit.power - unit.GetPowerRemained(-1, -1);
    if (asDifference)
        powerItem.ShowDifference(used);
    else
        powerItem.ShowValue(static_cast<float>(used));
    UIUtility::SetText(powerItem.label, std::to_string(used) + "/" + std::to_string(unit.power));
}

void UIMechView::UpdateDisplay() {
    const auto m = GetCurrentPlayerUnit();
    if (!m) return;
    if (!dummyUnit) dummyUnit = std::make_shared<KVUnit>(0);
    // Brings the scratch mech level with the real one, which also drops any item still being
    // previewed on it. It has to come before the stat bars and the power bar, as both read the
    // scratch mech.
    dummyUnit->Copy(*m);

    if (imgTypeIcon) imgTypeIcon->SetSprite(m->GetTypeIcon());
    if (lbFieldName) lbFieldName->SetTextWithoutNotify(m->name);
    UIUtility::SetText(labelName, m->name);
    UIUtility::SetText(labelType, Korvane::UnitTypeName(m->GetUnitType()));
    UIUtility::SetText(labelDesp, m->desp);

    ShowStatusText(*m);
    const bool wreck = m->status < 0.0f;
    if (wreck) {
        // OnRestoreButton switches off the button as well as the tab after a success, so both have
        // to be switched on again for the next wreck.
        buttonRestore.SetActive(true);
        UIUtility::SetText(buttonRestore.labelAlt, "Cost 20-Parts");
        if (buttonRestore.labelAlt)
            buttonRestore.labelAlt->SetColor(UI::GetCostColor(0, kUpgradeCost));
    }
    if (restoreTab) restoreTab->SetActive(wreck);

    const auto abilities = AbilitiesOf(*m);
    // Kept for OnHoverAbilityItem, which ignores items past this count. The loop below blanks
    // those items, as they may still show the abilities of the mech seen before.
    unitAbilityCount = static_cast<std::int32_t>(abilities.size());
    for (std::size_t i = 0; i < abilityItemList.size(); ++i) {
        UIObject& item = abilityItemList[i];
        const Korvane::KVAbility* ability = i < abilities.size() ? abilities[i].get() : nullptr;
        if (item.imgRoot)
            item.imgRoot->SetColor(ability && ability->isWeapon ? kWeaponAbilityTint
                                                                : kAbilityTint);
        UIUtility::SetText(item.label, ability ? ability->name : "");
        if (ability)
            SetIcon(item.imgIcon, ability->icon);
        else if (item.imgIcon)
            item.imgIcon->SetEnabled(false);
    }

    if (uiStatsDisplay) uiStatsDisplay->Show(*dummyUnit);
    // The maximum is set before the value, because both depend on this mech's power and an upgrade
    // or a step to another mech can change it.
    powerItem.SetMaxVal(static_cast<float>(dummyUnit->power));
    ShowPowerUse(*dummyUnit, false);

    SetIcon(powerLevelButton.imgIcon, Korvane::UnitItemDB::GetPowerCore(m->powerLevel));
    ShowBadge(powerLevelButton.imgIconAlt, m->powerLevel);

    if (const Korvane::KVUnitWeapon* w = m->weapon.get()) {
        SetIcon(weaponButton.imgIcon, w->icon);
        UIUtility::SetText(weaponButton.label, w->name);
        ShowBadge(weaponButton.imgIconAlt, w->GetTier());
        for (const WeaponKind& kind : kWeaponKinds) {
            if (kind.unitType != w->unitType) continue;
            UIUtility::SetText(weaponButton.labelAlt, kind.text);
            if (weaponButton.labelAlt) weaponButton.labelAlt->SetColor(kind.colour);
        }
    }

    for (std::size_t i = 0; i < moduleButtonList.size(); ++i) {
        UIButton& b = moduleButtonList[i];
        // The mech has no such slot, so the button is blanked and made non-interactive, which
        // OnModuleButton and OnHoverModuleButton check. With three slots and four buttons, button
        // 3 ends up here.
        if (i >= m->moduleList.size()) {
            UIUtility::SetText(b.label, "");
            DisableIcons(b);
            UIUtility::SetInteractable(b, false);
            continue;
        }
        // A null entry is a slot the mech has but that holds nothing. It reads "Empty" and stays
        // interactive, so that a module can be chosen for it.
        if (const Korvane::KVUnitModule* module = m->moduleList[i].get()) {
            UIUtility::SetText(b.label, module->name);
            SetIcon(b.imgIcon, module->icon);
            ShowBadge(b.imgIconAlt, module->GetTier());
        } else {
            UIUtility::SetText(b.label, "Empty");
            DisableIcons(b);
        }
        UIUtility::SetInteractable(b, true);
        b.SetActive(true);
        if (b.label) b.label->SetColor(kModuleLabel);
    }

    // The 3D preview gets the real mech and not the scratch one, so items under consideration show
    // in the figures but not on the model.
    Korvane::HUBMechPreview::Show(m);
    UpdateColorDisplay();
}

// ---- paint -----------------------------------------------------------------------------------

void UIMechView::UpdateColorDisplay() {
    const auto m = GetCurrentPlayerUnit();
    if (!m) return;
    UIUtility::SetText(butPaintJob.label, PaintJobName(m->paintJob));
    if (butColor1.imgIcon) butColor1.imgIcon->SetColor(Korvane::ColorManager::GetColor(m->color1));
    const bool dual = m->paintJob == KVUnit::Dual;
    if (dual && butColor2.imgIcon)
        butColor2.imgIcon->SetColor(Korvane::ColorManager::GetColor(m->color2));
    // The second colour can be picked only while the paint job is Dual. The stored color2 is left
    // alone otherwise.
    if (butColor2.rootObj) butColor2.SetActive(dual);
}

// Both 3D views are recoloured at once, unlike a weapon change, for which the hangar waits until
// Hide.
void UIMechView::RepaintModels(const std::shared_ptr<KVUnit>& m) {
    Korvane::HUBMechPreview::UpdateUnitColor(m);
    Korvane::HUBHangerView::UpdateUnitColor();
}

void UIMechView::OnPaintJobButton(engine::Object*, int) {
    const auto m = GetCurrentPlayerUnit();
    if (!m) return;
    m->SwitchPaintJob();
    UpdateColorDisplay();
    RepaintModels(m);
}

void UIMechView::OnColorButton1(engine::Object*, int) {
    // The callback passes on just the index. AssignColor1 looks up the mech when it is called, so
    // the colour goes to the mech shown at that moment.
    UIColorSelect::Show([this](std::int32_t idx) { AssignColor1(idx); });
}

void UIMechView::OnColorButton2(engine::Object*, int) {
    UIColorSelect::Show([this](std::int32_t idx) { AssignColor2(idx); });
}

void UIMechView::AssignColor1(std::int32_t index) {
    const auto m = GetCurrentPlayerUnit();
    if (!m) return;
    // The colour must be stored before RepaintModels, which passes on the mech and no colour of
    // its own.
    m->color1 = index;
    if (butColor1.imgIcon) butColor1.imgIcon->SetColor(Korvane::ColorManager::GetColor(index));
    RepaintModels(m);
}

void UIMechView::AssignColor2(std::int32_t index) {
    const auto m = GetCurrentPlayerUnit();
    if (!m) return;
    m->color2 = index;
    if (butColor2.imgIcon) butColor2.imgIcon->SetColor(Korvane::ColorManager::GetColor(index));
    RepaintModels(m);
}

// ---- power unit, restore, scrap, name --------------------------------------------------------

void UIMechView::OnPowerLevelButton(engine::Object*, int) {
    const auto m = GetCurrentPlayerUnit();
    if (!m) return;
    // The limit is checked here, before the question, and not again in OnUpgradePower. A mech at
    // level 2 may still go to 3; at 3 the press is refused.
    if (m->powerLevel >= kMaxPowerLevel) {
        Korvane::AudioManager::PlayInvalidAction();
        UIMessage::DisplayMessage("Mech's power unit is already at max level");
        return;
    }
    UIPopUp::Show2(
        "Upgrade this mech power unit for " + UI::WrapTxtGain("20-parts") +
            "?\n\nThis will increase the mech power capacity by 4",
        [this] { OnUpgradePower(); }, nullptr, "Confirm", "Cancel");
}

void UIMechView::OnUpgradePower() {
    const auto m = GetCurrentPlayerUnit();
    if (!m) return;
    // The parts are looked at only now: the question was asked whatever the company had.
    if (Korvane::RscControl::GetParts() < kUpgradeCost) {
        Korvane::AudioManager::PlayInvalidAction();
        UIMessage::DisplayMessage("Insufficient Parts");
        return;
    }
    // Level and capacity are stored separately and have to rise together: level 1 with power 20
    // becomes level 2 with power 24. UpdateDisplay then carries the new capacity into the scratch
    // mech and the bar.
    m->powerLevel += 1;
    m->power += kUpgradePower;
    Korvane::RscControl::SpendParts(kUpgradeCost);
    UpdateDisplay();
}

void UIMechView::OnRestoreButton(engine::Object*, int) {
    const auto m = GetCurrentPlayerUnit();
    if (!m) return;
    // On success only the status text, the button and the tab need updating, so the full refresh
    // is skipped. If Restore returns false, the button and tab stay for another try.
    if (m->Restore()) {
        ShowStatusText(*m);
        buttonRestore.SetActive(false);
        if (restoreTab) restoreTab->SetActive(false);
    }
    changed = true;
}

void UIMechView::OnScrapButton(engine::Object*, int) {
    UIPopUp::Show2(
        "Scrap this mech for " + UI::WrapTxtGain("50-parts") + "?", [this] { ConfirmScrap(); },
        nullptr, "Confirm", "Cancel");
}

void UIMechView::ConfirmScrap() {
    // If the slot is already empty when the answer comes, nothing is removed and no parts are paid
    // out.
    if (!GetCurrentPlayerUnit()) return;
    // The mech leaves and the parts come in before the closing's iron-man save, which then
    // always runs: the slot file never keeps a scrapped mech beside its parts.
    KVUnitManager::RemoveUnit(currentIndex);
    Korvane::RscControl::GainParts(kScrapGain);
    changed = true;
    Hide();
    // Hide rebuilds the hangar only after a weapon change, so the rebuild is asked for here to
    // take the scrapped mech off the stage.
    Korvane::HUBHangerView::UpdateDisplay();
    UIHUBHanger::UpdatePowerCoreDisplay();
}

void UIMechView::OnMechNameChanged(const std::string& text) {
    // The text is taken as it is, even when empty. labelName follows at the next UpdateDisplay.
    if (const auto m = GetCurrentPlayerUnit()) m->name = text;
}

void UIMechView::OnCloseButton(engine::Object*, int) {
    Hide();
}

// ---- next and previous -----------------------------------------------------------------------

void UIMechView::StepUnit(std::int32_t step) {
    const std::int32_t limit = KVUnitManager::playerUnitLimit;
    // Tries the other slots one by one and leaves out the current one, so a lone mech stays
    // without a refresh. A limit of 0 or 1 never enters the loop, which also keeps the modulo from
    // dividing by zero.
    for (std::int32_t n = 1; n < limit; ++n) {
        // The remainder of a negative number is negative in C++, hence the added limit. With a
        // limit of 4, going back from slot 0 gives -1, then 3; going forward from 3 gives 4, then
        // 0.
        const std::int32_t idx = ((currentIndex + step * n) % limit + limit) % limit;
        if (!KVUnitManager::GetPlayerUnit(idx)) continue;
        currentIndex = idx;
        // The equipment list was opened for the mech being left, with its weapon or module ID, so
        // it is closed before the display moves on.
        if (uiInventory) uiInventory->Hide();
        UpdateDisplay();
        return;
    }
}

void UIMechView::NextUnit() {
    StepUnit(1);
}
void UIMechView::PrevUnit() {
    StepUnit(-1);
}
void UIMechView::OnNextUnitButton(engine::Object*, int) {
    NextUnit();
}
void UIMechView::OnPrevUnitButton(engine::Object*, int) {
    PrevUnit();
}

// ---- the equipment list ----------------------------------------------------------------------

void UIMechView::ClearAllButtonHighlight() {
    if (weaponButton.imgHighlight) weaponButton.imgHighlight->SetEnabled(false);
    for (UIButton& b : moduleButtonList)
        if (b.imgHighlight) b.imgHighlight->SetEnabled(false);
}

void UIMechView::OnWeaponButton(engine::Object*, int) {
    const auto m = GetCurrentPlayerUnit();
    if (!m || !uiInventory) return;
    // An ID of -1 tells the list that the mech carries no weapon; OnModuleButton does the same for
    // an empty slot.
    uiInventory->_ShowWeapon(m->weapon ? m->weapon->ID : -1);
    // Clearing covers the weapon button too, so it has to come before this button's own highlight
    // is switched on.
    ClearAllButtonHighlight();
    if (weaponButton.imgHighlight) weaponButton.imgHighlight->SetEnabled(true);
    UITooltip::Hide();
}

void UIMechView::OnModuleButton(engine::Object* obj, int) {
    const auto m = GetCurrentPlayerUnit();
    if (!m || !uiInventory) return;
    // An object that matches no button counts as slot 0. The check after it then covers an empty
    // button list, where even 0 is out of range.
    const std::int32_t slot = std::max(IndexOf(moduleButtonList, obj), 0);
    if (slot >= static_cast<std::int32_t>(moduleButtonList.size())) return;
    UIButton& b = moduleButtonList[static_cast<std::size_t>(slot)];
    if (!UIUtility::Interactable(b)) return;
    ClearAllButtonHighlight();
    // The preview and equip calls that come back from the list carry a module but no slot, so the
    // slot has to be remembered here.
    currentModSlotIdx = slot;
    if (b.imgHighlight) b.imgHighlight->SetEnabled(true);
    const Korvane::KVUnitModule* module = slot < static_cast<std::int32_t>(m->moduleList.size())
                                              ? m->moduleList[static_cast<std::size_t>(slot)].get()
                                              : nullptr;
    uiInventory->_ShowModule(module ? module->ID : -1, slot);
    UITooltip::Hide();
}

void UIMechView::OnPreviewEquipWeapon(const std::shared_ptr<Korvane::KVUnitWeapon>& weapon,
                                      const engine::RectTransform* rect) {
    if (!weapon || !dummyUnit) return;
    // Takes off whatever weapon the scratch mech holds now, which may be an earlier preview, so
    // previews can follow one another without OnClearPreview in between. OnEquipWeapon keeps the
    // same order on the real mech, old weapon off and then new one on.
    if (dummyUnit->weapon) dummyUnit->weapon->UnequipFromUnit(*dummyUnit);
    dummyUnit->weapon = weapon;
    weapon->ModifyUnit(*dummyUnit);
    if (uiStatsDisplay) uiStatsDisplay->ShowDifference(*dummyUnit);
    ShowTooltip(weapon.get(), rect, false);
    ShowPowerUse(*dummyUnit, true);
}

void UIMechView::OnPreviewEquipModule(const std::shared_ptr<Korvane::KVUnitModule>& module,
                                      const engine::RectTransform* rect) {
    if (!module || !dummyUnit) return;
    const auto slot = static_cast<std::size_t>(currentModSlotIdx);
    // The remembered slot outlives a step to another mech, which may have fewer slots, so it is
    // checked against this mech's list. The equip callback repeats the check for the same reason.
    if (currentModSlotIdx < 0 || slot >= dummyUnit->moduleList.size()) return;
    dummyUnit->moduleList[slot] = module;
    dummyUnit->OnEquipModule();
    if (uiStatsDisplay) uiStatsDisplay->ShowDifference(*dummyUnit);
    ShowTooltip(module.get(), rect, false);
    ShowPowerUse(*dummyUnit, true);
}

void UIMechView::OnClearPreview() {
    const auto m = GetCurrentPlayerUnit();
    if (!m || !dummyUnit) return;
    // Copying the whole mech undoes any number of previews at once, weapon and modules alike.
    dummyUnit->Copy(*m);
    if (uiStatsDisplay) uiStatsDisplay->ClearDifference();
    powerItem.ClearDifference();
    // ShowPowerUse rewrote the label during the preview, so the text is built again from the
    // restored copy.
    const std::int32_t used = dummyUnit->power - dummyUnit->GetPowerRemained(-1, -1);
    UIUtility::SetText(powerItem.label,
                       std::to_string(used) + "/" + std::to_string(dummyUnit->power));
}

void UIMechView::OnEquipWeapon(const std::shared_ptr<Korvane::KVUnitWeapon>& weapon) {
    const auto m = GetCurrentPlayerUnit();
    if (!m || !weapon) return;
    // Picking the weapon already mounted ends here, before Equip, so it costs no copy from the
    // stock.
    if (m->weapon && m->weapon->ID == weapon->ID) return;
    // One copy leaves the stock; the weapon it replaces is scrapped, not stocked.
    if (!weapon->Equip(1)) return;
    if (m->weapon) m->weapon->UnequipFromUnit(*m);
    m->weapon = weapon;
    weapon->ModifyUnit(*m);
    changed = true;
    m->CheckAchievement();
    // Runs once the new weapon is on the real mech, so the scratch mech is copied from the new
    // state and the preview's differences are cleared before the refresh.
    OnClearPreview();
    UpdateDisplay();
    ClearAllButtonHighlight();
    // The hangar models are not rebuilt now; Hide does it once, however many weapons were changed.
    weaponChanged = true;
    if (uiInventory) uiInventory->UpdateDisplay();
}

void UIMechView::OnEquipModuleCallback(const std::shared_ptr<Korvane::KVUnitModule>& module) {
    const auto m = GetCurrentPlayerUnit();
    if (!m || !module) return;
    const auto slot = static_cast<std::size_t>(currentModSlotIdx);
    if (currentModSlotIdx < 0 || slot >= m->moduleList.size()) return;
    // As with weapons, a module already in this slot is not taken from the stock a second time.
    // The same module in another slot does not count.
    if (m->moduleList[slot] && m->moduleList[slot]->ID == module->ID) return;
    // One copy leaves the stock; a module that was in the slot is scrapped, not stocked.
    if (!module->Equip(1)) return;
    m->moduleList[slot] = module;
    m->OnEquipModule();
    changed = true;
    OnClearPreview();
    UpdateDisplay();
    Korvane::AudioManager::PlayEquipItem();
}

void UIMechView::OnUnequipWeapon() {
    const auto m = GetCurrentPlayerUnit();
    // A default weapon cannot be taken off, as it is itself what a mech falls back to.
    if (!m || !m->weapon || m->weapon->isDefaultWeapon) return;
    // Both calls go through m->weapon, so they have to come before the default weapon is mounted.
    m->weapon->Unequip(1);
    m->weapon->UnequipFromUnit(*m);
    if (m->EquipDefaultWeapon) m->EquipDefaultWeapon();
    OnClearPreview();
    UpdateDisplay();
}

// ---- tooltips --------------------------------------------------------------------------------

void UIMechView::ShowItemTooltip(const std::string& name, const std::string& desp,
                                 const engine::RectTransform* rect, float offsetX) {
    if (!rect) return;
    const int t = UITooltip::GetTextSize();
    // The name is set two sizes above the body: with a text size of 14 it gets 16.
    const std::string text = "<B><size=" + std::to_string(t + 2) + ">" + UI::TextToColor3(name) +
                             "</size></B>\n\n<size=" + std::to_string(t) + ">" + desp + "</size>";
    // Interface elements sit on the screen's pixels, so the rectangle's position in interface
    // units is its world position at the interface scale.
    const float y = rect->WorldPosition().y * UIMain::GetScaleFactor();
    // Picks the tooltip's corner by screen half. A world height of 300 at scale 2 is 600, which
    // lies in the upper half of a reference height of 1000; exactly 500 would count as lower.
    const bool upperHalf = y > Korvane::ResolutionControl::refHeight * 0.5f;
    const glm::vec3 offset(offsetX, 0.0f, 0.0f);
    if (upperHalf)
        UITooltip::Show(text, UI::GetCorner(rect, 3), 1, offset, nullptr, 350.0f);
    else
        UITooltip::Show(text, UI::GetCorner(rect, 2), 0, offset, nullptr, 350.0f);
}

void UIMechView::ShowTooltip(const Korvane::KVUnitWeapon* weapon, const engine::RectTransform* rect,
                             bool showStatOnly) {
    if (!weapon) return;
    // With showStatOnly the description is built without a mech. The hover handlers ask for that,
    // while the previews pass the current mech.
    const KVUnit* mech = showStatOnly ? nullptr : GetCurrentPlayerUnit().get();
    ShowItemTooltip(weapon->name, weapon->GetTooltipDesp(mech), rect, 0.75f);
}

void UIMechView::ShowTooltip(const Korvane::KVUnitModule* module, const engine::RectTransform* rect,
                             bool showStatOnly) {
    if (!module) return;
    const KVUnit* mech = showStatOnly ? nullptr : GetCurrentPlayerUnit().get();
    // The slot goes along with the mech, so currentModSlotIdx has to name the slot being
    // considered when this is called for a preview.
    ShowItemTooltip(module->name, module->GetTooltipDesp(mech, currentModSlotIdx), rect, 0.5f);
}

void UIMechView::OnHoverAbilityItem(engine::Object* obj) {
    const auto m = GetCurrentPlayerUnit();
    if (!m) return;
    const std::int32_t i = std::max(IndexOf(abilityItemList, obj), 0);
    if (i >= unitAbilityCount) return;
    const auto abilities = AbilitiesOf(*m);
    // The list is built afresh and may be shorter than the count stored at the last refresh, so
    // the index is checked again. The empty test covers the fallback to index 0 when there are no
    // items at all.
    if (i >= static_cast<std::int32_t>(abilities.size()) || abilityItemList.empty()) return;
    const Korvane::KVAbility& ability = *abilities[static_cast<std::size_t>(i)];
    const UIObject& item = abilityItemList[static_cast<std::size_t>(i)];
    UITooltip::Show(
        ability.GetDesp(0) + "\n\n<I>cooldown:" + std::to_string(ability.cooldown) + "</I>",
        UI::GetCorner(item.rectT.Get(), 3), 0, {0.5f, 0.0f, 0.0f}, nullptr, 350.0f);
}

void UIMechView::OnExitAbilityItem(engine::Object*) {}

void UIMechView::OnHoverWeaponButton(engine::Object*) {
    const auto m = GetCurrentPlayerUnit();
    // A mech without a weapon passes null here, which ShowTooltip ignores.
    if (m) ShowTooltip(m->weapon.get(), weaponButton.rectT.Get(), true);
}

void UIMechView::OnHoverModuleButton(engine::Object* obj) {
    const auto m = GetCurrentPlayerUnit();
    const std::int32_t slot = IndexOf(moduleButtonList, obj);
    // Unlike a press, hovering over an unknown object is ignored and does not fall back to the
    // first slot.
    if (!m || slot < 0) return;
    const UIButton& b = moduleButtonList[static_cast<std::size_t>(slot)];
    if (!UIUtility::Interactable(b) || slot >= static_cast<std::int32_t>(m->moduleList.size()))
        return;
    ShowTooltip(m->moduleList[static_cast<std::size_t>(slot)].get(), b.rectT.Get(), true);
}

void UIMechView::OnExitWeaponButton(engine::Object*) {}
void UIMechView::OnExitModuleButton(engine::Object*) {}

}  // namespace Korvane_UI

/*
 * Runs the battle HUD: ability buttons with their tooltip, end of turn, retreat and the round
 * display. UpdateDisplay refills the buttons from the selected unit, while OnUpdate keeps the
 * end-turn and retreat buttons in step with whether the battle can proceed. Ability use is a
 * two-press affair tracked by `currentAbIdx`, where -1 means none is armed. Static entry points
 * work on the one instance and mostly do nothing without it; grid, ability and unit events reach
 * the HUD through handlers added in OnCreate.
 */
#include "ui/battle/UIBattleHUD.h"

#include "core/KVCrewManager.h"
#include "presentation/AudioManager.h"
#include "tactics/battle/GameControl.h"
#include "tactics/battle/TurnControl.h"
#include "tactics/grid/GridManager.h"
#include "tactics/units/AbilityManager.h"
#include "tactics/units/KVAbility.h"
#include "tactics/units/Unit.h"
#include "tactics/view/OverlayManager.h"
#include "ui/battle/UIBattleControl.h"
#include "ui/battle/UIUnitInfo.h"
#include "ui/campaign/UIMessage.h"
#include "ui/campaign/UITopPanel.h"
#include "ui/campaign/UITutorial.h"
#include "ui/framework/UIUtility.h"
#include "ui/frontend/UIPopUp.h"

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <string>

namespace Korvane_UI {

using Korvane::GameControl;
using Korvane::KVAbility;
using Korvane::TurnControl;
using Korvane::Unit;

engine::Ref<UIBattleHUD> UIBattleHUD::instance;

KORVANE_REGISTER_RESET(UIBattleHUD) {
    UIBattleHUD::instance = nullptr;
}

// ---- Creation -------------------------------------------------------------------------------

void UIBattleHUD::OnCreate() {
    UIScreen::OnCreate();
    // Held by the retreat callback, which tests it before use.
    const engine::Ref<UIBattleHUD> self(this);
    if (buttonEndTurn.rootObj) {
        // Init comes first; the button member is tested and used only after it, here and for the
        // other buttons.
        buttonEndTurn.Init();
        buttonEndTurn.SetCallback(nullptr, nullptr, nullptr, nullptr);
        if (buttonEndTurn.button)
            buttonEndTurn.button->Clicked().Add(this, [] { OnEndTurnButton(); });
    }
    if (buttonRetreat.rootObj) {
        buttonRetreat.Init();
        buttonRetreat.SetCallback(nullptr, nullptr, nullptr,
                                  [self](engine::Object* obj, int pointerID) {
                                      if (self) self->OnRetreatButton(obj, pointerID);
                                  });
    }
    if (buttonCancel.rootObj) {
        buttonCancel.Init();
        if (buttonCancel.button)
            buttonCancel.button->Clicked().Add(this, [this] { OnCancelButton(); });
        buttonCancel.SetActive(false);
    }
    if (buttonCloseTooltip.rootObj) {
        buttonCloseTooltip.Init();
        if (buttonCloseTooltip.button)
            buttonCloseTooltip.button->Clicked().Add(this, [this] { OnCloseTooltip(); });
    }
    // The scene's first ability button, then its clones under the same parent.
    if (!abButtonList.empty() && abButtonList.front().rootObj) {
        // Refers to the scene object and not to the list entry, so it stays valid when push_back
        // moves the entries.
        const engine::Object& first = *abButtonList.front().rootObj;
        // Drops further entries from the scene, so the list ends with exactly kAbilityButtons
        // buttons. The clone made at i = 1 is named abButton2.
        abButtonList.resize(1);
        for (std::int32_t i = 1; i < kAbilityButtons; ++i)
            abButtonList.push_back(
                UIButton::Clone(first, "abButton" + std::to_string(i + 1), glm::vec3(0.0f)));
        // Handlers are attached in a second pass, once the list has its final size. Each captures
        // its index, which is also the index of the unit's ability.
        for (std::int32_t i = 0; i < kAbilityButtons; ++i) {
            UIButton& b = abButtonList[static_cast<std::size_t>(i)];
            b.Init();
            if (b.button) b.button->Clicked().Add(this, [this, i] { OnAbItem(i); });
        }
    }
    UIUtility::SetActive(tooltipObj, false);
    // Set after the buttons are built, so the static functions can't reach a half-built HUD.
    instance = this;
    // The handlers call static functions that act on the current instance, so a HUD that has been
    // replaced must ignore these events.
    Korvane::GridManager::onTileOrderE.Add(this, [this] {
        if (instance.Get() == this) ClearABSelection();
    });
    Korvane::AbilityManager::onClearSelectionE.Add(this, [this] {
        if (instance.Get() == this) ClearABSelection();
    });
    Korvane::Unit::onEndTurnHintE.Add(this, [this](bool flag) {
        if (instance.Get() == this) HighlightEndTurnButton(flag);
    });
    Korvane::GameControl::onBattleDisplayE.Add(this, [this] {
        if (instance.Get() == this) UpdateDisplay();
    });
}

void UIBattleHUD::OnFirstFrame() {
    UIScreen::OnFirstFrame();
    // The text is borrowed from the top panel; its parent is switched on here and off again in
    // OnDestroy.
    if (engine::Text* round = UITopPanel::GetBattleRoundText()) {
        lbRound = round;
        round->SetText("Turn - 1");
        if (engine::Transform* parent = round->GetTransform().Parent())
            parent->GetObject().SetActive(true);
    }
}

void UIBattleHUD::OnDestroy() {
    // The round display belongs to the top panel, which outlives the battle.
    if (engine::Text* round = lbRound.Get())
        if (engine::Transform* parent = round->GetTransform().Parent())
            parent->GetObject().SetActive(false);
    if (instance.Get() == this) instance = nullptr;
}

// ---- Opening and closing --------------------------------------------------------------------

void UIBattleHUD::Show(bool instant) {
    if (UIBattleHUD* self = instance.Get()) self->_Show(instant);
}

// Contents are refreshed before the screen opens. Input is enabled again here because
// OnEndTurnButton switches it off, which is also how a refused end of turn gives the buttons back.
void UIBattleHUD::_Show(bool instant) {
    if (buttonEndTurn.rootObj) buttonEndTurn.SetActive(true);
    UpdateDisplay();
    enableInput = true;
    UIScreen::_Show(instant);
}

void UIBattleHUD::Hide(bool instant) {
    UIBattleHUD* self = instance.Get();
    // A HUD that is already inactive is left alone.
    if (!self || !self->GetObject().ActiveSelf()) return;
    self->_Hide(instant, 0.25f);
}

// Opens the HUD for the player's turn and hides it at once for any other. The round text and
// highlight are updated in both cases, even while the HUD is hidden.
void UIBattleHUD::OnNewTurn(bool flag) {
    if (flag)
        Show(false);
    else
        Hide(true);
    UIBattleHUD* self = instance.Get();
    const std::int32_t turn = TurnControl::GetTurnCounter();
    engine::Log::Info("OnNewTurn  " + std::to_string(turn));
    if (self) UIUtility::SetText(self->lbRound, "Round - " + std::to_string(turn));
    HighlightEndTurnButton(false);
}

void UIBattleHUD::HighlightEndTurnButton(bool flag) {
    if (UIBattleHUD* self = instance.Get())
        UIUtility::SetActive(self->endTurnButtonHighlight, flag);
}

// ---- Refresh --------------------------------------------------------------------------------

std::int32_t UIBattleHUD::GetRetreatThreshold() {
    return 5 + Korvane::KVCrewManager::GetRetreatCDModifier();
}

void UIBattleHUD::UpdateDisplay() {
    UIBattleHUD* self = instance.Get();
    if (!self) return;
    Unit* unit = GameControl::GetSelectedUnit();
    // Without a selected unit the retreat and ability buttons are hidden and the rest of the
    // refresh is skipped.
    if (!unit) {
        if (self->buttonRetreat.rootObj) self->buttonRetreat.SetActive(false);
        for (UIButton& b : self->abButtonList) b.SetActive(false);
        return;
    }
    if (!unit->isAIUnit) UITutorial::ShowBattle(0.75f);

    const auto& abilities = unit->GetKVAbilityList();
    for (std::size_t i = 0; i < self->abButtonList.size(); ++i) {
        UIButton& b = self->abButtonList[i];
        // Buttons past the end of the ability list get null and are hidden, as are those with an
        // empty entry: a unit with 3 abilities fills buttons 0 to 2.
        const KVAbility* ab = i < abilities.size() ? abilities[i].get() : nullptr;
        if (!ab) {
            b.SetActive(false);
            continue;
        }
        if (b.imgIcon) b.imgIcon->SetSprite(ab->icon);
        if (b.imgIconAlt) b.imgIconAlt->SetEnabled(false);
        const std::int32_t cd = ab->GetCurrentCD();
        // The number appears only while the ability is cooling down; at 0 the label is emptied,
        // which also wipes the previous unit's value.
        UIUtility::SetText(b.label, cd >= 1 ? std::to_string(cd) : std::string());
        // A use limit of 99 stands for unlimited uses.
        UIUtility::SetText(b.labelAlt, ab->useLimit < 99.0f
                                           ? std::to_string(static_cast<int>(ab->useRemain)) + "/" +
                                                 std::to_string(static_cast<int>(ab->useLimit))
                                           : std::string());
        // IsAvailable returns a text, and an empty one means the ability can be used.
        UIUtility::SetInteractable(b, ab->IsAvailable().empty());
        b.SetActive(true);
    }
    // A refresh always disarms, because the armed index may belong to another unit's abilities.
    self->_ClearABSelection(true);
    if (self->buttonRetreat.rootObj) self->buttonRetreat.SetActive(true);
    // The comparison is strict: with a modifier of 0 the threshold is 5, and retreat opens on turn
    // 6.
    self->canRetreat = !unit->IsStunned() && TurnControl::GetTurnCounter() > GetRetreatThreshold();
}

// Checked every frame because ClearToProceed can change without a display refresh. `canRetreat`
// holds the slower part, worked out in UpdateDisplay.
void UIBattleHUD::OnUpdate() {
    const bool clear = TurnControl::ClearToProceed();
    UIUtility::SetInteractable(buttonEndTurn, enableInput && clear);
    UIUtility::SetInteractable(buttonRetreat, enableInput && canRetreat && clear);
}

// ---- Ability selection ----------------------------------------------------------------------

void UIBattleHUD::ClearABSelection() {
    if (UIBattleHUD* self = instance.Get()) self->_ClearABSelection(true);
}

// Does nothing when no ability is armed, so the tooltip then stays as it is. OnAbItem passes false
// when switching abilities, since it refills the tooltip straight afterwards.
void UIBattleHUD::_ClearABSelection(bool hideTooltip) {
    if (currentAbIdx < 0) return;
    if (buttonCancel.rootObj) buttonCancel.SetActive(false);
    if (currentAbIdx < static_cast<std::int32_t>(abButtonList.size())) {
        UIButton& b = abButtonList[static_cast<std::size_t>(currentAbIdx)];
        if (b.imgIconAlt) b.imgIconAlt->SetEnabled(false);
    }
    currentAbIdx = -1;
    if (hideTooltip) OnCloseTooltip();
}

// An ability with a range below 1 is instant: range 0 needs no target tile, range 3 does. A
// negative index or a missing unit or ability counts as not instant.
bool UIBattleHUD::IsInstant(std::int32_t idx) const {
    const Unit* unit = GameControl::GetSelectedUnit();
    const KVAbility* ab = unit && idx >= 0 ? unit->GetKVAbility(idx) : nullptr;
    return ab && ab->range < 1;
}

bool UIBattleHUD::HasInstantAbilitySelected() {
    const UIBattleHUD* self = instance.Get();
    return self && self->currentAbIdx >= 0 && self->IsInstant(self->currentAbIdx);
}

// The first press arms an ability and shows its tooltip. A second press on the same button uses an
// instant ability, or leaves target mode for a targeted one. Targeted abilities are passed to the
// unit on the first press already, because the player still has to pick a tile.
void UIBattleHUD::OnAbItem(std::int32_t idx) {
    UIUnitInfo::Close();
    Unit* unit = GameControl::GetSelectedUnit();
    if (!TurnControl::ClearToProceed() || !unit) return;
    // An order waiting for confirmation must not survive the switch to an ability.
    Korvane::GridManager::ClearTileToConfirmOrder();
    const bool instant = IsInstant(idx);
    if (idx != currentAbIdx) {
        if (instant) {
            // An instant ability isn't passed to the unit yet, so the range markers and target
            // mode of a previous targeted ability have to be taken down here.
            if (currentAbIdx >= 0 && !IsInstant(currentAbIdx)) {
                Korvane::OverlayManager::ClearAbilityRangeIndicator();
                Korvane::AbilityManager::ExitAbilityTargetMode();
            }
            _ClearABSelection(false);
        } else {
            _ClearABSelection(false);
            // An empty string means the unit accepted. On a refusal the reason is shown and
            // nothing stays armed, since the old selection has just been cleared.
            const std::string refusal = unit->SelectKVAbility(idx);
            if (!refusal.empty()) {
                UIMessage::DisplayMessage(refusal);
                return;
            }
        }
        if (buttonCancel.rootObj) buttonCancel.SetActive(true);
        // Set only after a possible refusal, so the index never names an ability the unit turned
        // down here.
        currentAbIdx = idx;
        if (idx < static_cast<std::int32_t>(abButtonList.size())) {
            UIButton& b = abButtonList[static_cast<std::size_t>(idx)];
            if (b.imgIconAlt) b.imgIconAlt->SetEnabled(true);
        }
        OnHoverAbItem(idx);
        return;
    }
    // The armed ability pressed again.
    if (instant) {
        unit->SelectKVAbility(idx);
        OnCloseTooltip();
    } else {
        // The button state isn't reset here; that is left to the handler of AbilityManager's
        // clear-selection event.
        Korvane::AbilityManager::ExitAbilityTargetMode();
    }
}

// Also called by OnAbItem, so a press fills the tooltip too. An index without an ability leaves
// the current tooltip alone, and a cooldown below 1 reads as a dash.
void UIBattleHUD::OnHoverAbItem(std::int32_t idx) {
    const Unit* unit = GameControl::GetSelectedUnit();
    const KVAbility* ab = unit && idx >= 0 ? unit->GetKVAbility(idx) : nullptr;
    if (!ab) return;
    UIUtility::SetText(lbAbName, ab->name);
    UIUtility::SetText(lbAbDesp, ab->GetDesp(-1) + " " + ab->GetDespB());
    UIUtility::SetText(lbAbCooldown,
                       ab->cooldown < 1 ? std::string("-") : std::to_string(ab->cooldown));
    UIUtility::SetActive(tooltipObj, true);
}

void UIBattleHUD::OnCancelButton() {
    if (currentAbIdx >= 0) {
        // Only a targeted ability needs the unit selected anew and the pending tile order dropped;
        // an instant one has not touched the grid.
        if (!IsInstant(currentAbIdx)) {
            GameControl::ReselectUnit();
            Korvane::GridManager::ClearTileToConfirmOrder();
        }
        Korvane::AbilityManager::ExitAbilityTargetMode();
    }
    OnCloseTooltip();
}

void UIBattleHUD::OnCloseTooltip() {
    UIUtility::SetActive(tooltipObj, false);
}

// ---- End of turn and retreat ----------------------------------------------------------------

void UIBattleHUD::OnEndTurnButton() {
    UIUnitInfo::Close();
    UIBattleHUD* self = instance.Get();
    if (!self || !self->GetObject().ActiveSelf()) return;
    if (!self->buttonEndTurn.rootObj || !self->buttonEndTurn.rootObj->ActiveSelf()) return;
    if (!self->enableInput || !TurnControl::ClearToProceed()) return;
    HighlightEndTurnButton(false);
    // Blocks a second request during the delay; _Show lifts the block.
    self->enableInput = false;
    // The turn ends half a second later, after UIBattleControl has checked again that it may.
    UIBattleControl::EndTurn(0.5f);
    Hide(false);
}

void UIBattleHUD::OnRetreatButton(engine::Object* /*butObj*/, int /*pointerID*/) {
    if (!TurnControl::ClearToProceed()) return;
    UIUnitInfo::Close();
    // A press on a disabled button gets past this block, to be answered with the reason for the
    // refusal.
    if (UIUtility::Interactable(buttonRetreat)) {
        // The pop-up may still be open when the HUD is gone, so its callback tests this reference.
        const engine::Ref<UIBattleHUD> self(this);
        UIPopUp::Show2(
            "Unit will not be able to participate in the rest of the battle. Retreat?",
            [self] {
                if (self) self->OnConfirmRetreatButton();
            },
            nullptr, "Confirm", "Cancel");
        return;
    }
    const std::int32_t threshold = GetRetreatThreshold();
    // Mirrors the strict test in UpdateDisplay: at a threshold of 5, turn 5 is still refused. The
    // stun check is separate, so both messages can appear.
    if (TurnControl::GetTurnCounter() <= threshold)
        UIMessage::DisplayMessage("Cannot retreat until before turn-" + std::to_string(threshold));
    if (const Unit* unit = GameControl::GetSelectedUnit(); unit && unit->IsStunned())
        UIMessage::DisplayMessage("Unit is stunned");
}

void UIBattleHUD::OnConfirmRetreatButton() {
    Korvane::AudioManager::PlayRetreat();
    // The selected unit is looked up at the moment of confirmation; with none selected only the
    // sound plays.
    if (Unit* unit = GameControl::GetSelectedUnit()) unit->Retreat();
}

}  // namespace Korvane_UI

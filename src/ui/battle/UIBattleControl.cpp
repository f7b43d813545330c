/*
 * Polls the mouse and the Return key each frame and routes them to the grid, the unit panel or the
 * HUD, and relays turn and game-over events to the UI. An end of turn runs as a delayed routine:
 * `endingTurn_` is raised with the request, blocks presses on tiles, and falls when the turn is
 * refused or a new one begins.
 */
#include "ui/battle/UIBattleControl.h"

#include "tactics/battle/Dravik.h"
#include "tactics/battle/GameControl.h"
#include "tactics/battle/TurnControl.h"
#include "tactics/battle/_GamePhase.h"
#include "tactics/grid/GridManager.h"
#include "tactics/grid/Tile.h"
#include "ui/battle/UIBattleHUD.h"
#include "ui/battle/UIUnitInfo.h"
#include "ui/campaign/UIContractBattleEndPopUp.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIUtility.h"

#include "platform/Log.h"
#include "platform/Reset.h"
#include "platform/input/Input.h"
#include "platform/render/BlurEffect.h"
#include "platform/ui/RectTransform.h"

namespace Korvane_UI {

using Korvane::GameControl;
using Korvane::GridManager;

engine::Ref<UIBattleControl> UIBattleControl::instance;

KORVANE_REGISTER_RESET(UIBattleControl) {
    UIBattleControl::instance = nullptr;
}

void UIBattleControl::OnCreate() {
    instance = this;
}

void UIBattleControl::OnDestroy() {
    // Cleared only while it still names this object, so that a newer instance stays registered.
    if (instance.Get() == this) instance = nullptr;
}

void UIBattleControl::OnEnable() {
    newTurnHandler_ =
        Korvane::Dravik::onNewTurnE.Add(this, [this](bool isPlayer) { OnNewTurn(isPlayer); });
    gameOverHandler_ =
        Korvane::Dravik::onGameOverE.Add(this, [this](bool won) { OnGameOver(won); });
}

void UIBattleControl::OnDisable() {
    Korvane::Dravik::onNewTurnE.Remove(newTurnHandler_);
    Korvane::Dravik::onGameOverE.Remove(gameOverHandler_);
}

engine::RectTransform* UIBattleControl::GetCanvasT() {
    const UIBattleControl* self = instance.Get();
    return self ? self->canvasT.Get() : nullptr;
}

bool UIBattleControl::IsEndingTurn() {
    const UIBattleControl* self = instance.Get();
    return self && self->endingTurn_;
}

// ---- Input ----------------------------------------------------------------------------------

void UIBattleControl::OnUpdate() {
    if (GameControl::GetGamePhase() == Korvane::_GamePhase::Over) return;
    if (engine::Input::GetMouseButtonDown(0)) OnCursorDown();
    if (engine::Input::GetMouseButtonDown(1)) OnSecondaryDown();
    // Uses the same handler as the on-screen button, so its checks apply to the key as well.
    if (engine::Input::GetKeyDown(engine::KeyCode::Return)) UIBattleHUD::OnEndTurnButton();
}

void UIBattleControl::OnCursorDown() {
    if (UI::IsCursorOnUI(0)) return;
    // A press off the grid drops the order waiting for confirmation, even while the turn is
    // ending.
    if (!GridManager::GetHoveredTile()) {
        GridManager::ClearTileToConfirmOrder();
        return;
    }
    // The turn is about to end: no new order may start an action that would refuse it.
    if (endingTurn_) return;
    // An armed instant ability needs no tile, so a press on the grid disarms it before the grid
    // handles the press.
    if (UIBattleHUD::HasInstantAbilitySelected()) UIBattleHUD::ClearABSelection();
    GridManager::OnCursorDown(-1);
}

// Shows the unit on the hovered tile, or closes the panel when there is none. Either way the
// pending order and the armed ability are dropped.
void UIBattleControl::OnSecondaryDown() {
    Korvane::Tile* tile = GridManager::GetHoveredTile();
    if (Korvane::Unit* unit = tile ? tile->GetUnit() : nullptr)
        UIUnitInfo::Show(unit);
    else
        UIUnitInfo::Close();
    GridManager::ClearTileToConfirmOrder();
    UIBattleHUD::ClearABSelection();
}

// ---- End of turn ----------------------------------------------------------------------------

void UIBattleControl::EndTurn(float delay) {
    UIBattleControl* self = instance.Get();
    if (!self) return;
    // Set before the routine starts, so presses are held from the moment of the request and not
    // only after the delay.
    self->endingTurn_ = true;
    self->StartRoutine(self->_EndTurn(delay));
}

engine::Routine UIBattleControl::_EndTurn(float delay) {
    co_await engine::WaitSeconds{delay};
    // The battle may be decided during the wait; no turn is ended then.
    if (GameControl::IsGameOver()) co_return;
    // Checked again here because an action may have begun since the button tested it.
    if (!Korvane::TurnControl::ClearToProceed()) {
        // Refused: the player gets the turn back, with the HUD to end it again.
        endingTurn_ = false;
        UIBattleHUD::Show(false);
        co_return;
    }
    GameControl::EndTurn(false);
}

// ---- Battle events --------------------------------------------------------------------------

void UIBattleControl::OnNewTurn(bool isPlayer) {
    // Any change of turn releases the hold, whichever way the turn ended.
    endingTurn_ = false;
    UIBattleHUD::OnNewTurn(isPlayer);
}

void UIBattleControl::OnGameOver(bool battleWon) {
    engine::Log::Info("OnGameOver   fade");
    // The blur goes from 0 to 2 alongside the request for the end banner.
    UIUtility::FadeBlur(uiBlurEffect.Get(), 0.0f, 2.0f);
    UIContractBattleEndPopUp::ShowBattleEnd(battleWon);
}

}  // namespace Korvane_UI

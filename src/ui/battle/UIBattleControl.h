#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace engine {
class BlurEffect;
class RectTransform;
}  // namespace engine

namespace Korvane_UI {

// The battle screen's input and event relay. Each frame it turns pointer presses and the
// Return key into grid orders, unit information requests and the end of the player's turn;
// it passes the battle's new-turn and game-over events on to the HUD and the end banner, and
// runs the short delayed end of turn of the HUD's end-turn button. One per battle.
//
// From an end-turn request until the turn has ended, presses on the grid are held: an order
// given in that wait would start an action that the end of turn then refuses, with the HUD
// already gone. Should the end of turn still be refused, the hold ends and the HUD reopens.
class UIBattleControl : public engine::Component {
public:
    static engine::Ref<UIBattleControl> instance;

    // The battle canvas, on which the panels place their tooltips.
    static engine::RectTransform* GetCanvasT();
    // Ends the player's turn after `delay` seconds of game time.
    static void EndTurn(float delay);
    // An end of turn has been asked for and the turn has not yet changed.
    static bool IsEndingTurn();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnDestroy() override;

    engine::Ref<engine::BlurEffect> uiBlurEffect;
    engine::Ref<engine::RectTransform> canvasT;

private:
    engine::Routine _EndTurn(float delay);
    void OnCursorDown();
    void OnSecondaryDown();
    void OnNewTurn(bool isPlayer);
    void OnGameOver(bool battleWon);

    engine::HandlerId newTurnHandler_ = 0;
    engine::HandlerId gameOverHandler_ = 0;
    bool endingTurn_ = false;
};

}  // namespace Korvane_UI

#pragma once

#include "ui/framework/UIButton.h"
#include "ui/framework/UIScreen.h"

#include "platform/Ref.h"

#include <cstdint>
#include <vector>

namespace engine {
class Object;
class Text;
}  // namespace engine

namespace Korvane_UI {

// The player's command bar in a battle: six ability buttons for the selected unit with an
// ability tooltip, the cancel button of an armed ability, the end-turn button with its
// highlight and the retreat button with its question. It is open during the player's turns and
// closed during the other sides' turns, and keeps the round display of the top panel.
//
// An instant ability (range below 1) takes two presses: the first arms it, the second casts
// it. A targeted ability is armed by one press and aimed on the grid; a second press on it, or
// the cancel button, leaves target mode.
class UIBattleHUD : public UIScreen {
public:
    static engine::Ref<UIBattleHUD> instance;

    // Opening refreshes the HUD and accepts input again; closing does nothing while closed.
    static void Show(bool instant);
    static void Hide(bool instant);
    // The battle's new turn: the player's fades the HUD in, another side's closes it at once.
    static void OnNewTurn(bool flag);
    // The selected unit's abilities and retreat.
    static void UpdateDisplay();
    // Removes the HUD's own marks of an armed ability (target mode is left as it is).
    static void ClearABSelection();
    static bool HasInstantAbilitySelected();
    static void HighlightEndTurnButton(bool flag);
    // The end-turn button and the Return key; honoured only while the button could be pressed.
    static void OnEndTurnButton();
    // The turn counter must pass this before a unit may retreat: 5, or 3 with the crew's perk.
    static std::int32_t GetRetreatThreshold();

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void _Show(bool instant);
    void _ClearABSelection(bool hideTooltip);
    void OnAbItem(std::int32_t idx);
    void OnHoverAbItem(std::int32_t idx);
    void OnCancelButton();
    void OnCloseTooltip();
    void OnRetreatButton(engine::Object* butObj, int pointerID);
    void OnConfirmRetreatButton();

    engine::Ref<engine::Text> lbRound;
    UIButton buttonEndTurn;
    UIButton buttonCancel;
    UIButton buttonCloseTooltip;
    UIButton buttonRetreat;
    std::vector<UIButton> abButtonList;  // the scene supplies the first; five clones follow
    engine::Ref<engine::Object> tooltipObj;
    engine::Ref<engine::Text> lbAbName;
    engine::Ref<engine::Text> lbAbDesp;
    engine::Ref<engine::Text> lbAbCost;
    engine::Ref<engine::Text> lbAbCooldown;
    std::int32_t currentAbIdx = -1;
    engine::Ref<engine::Object> endTurnButtonHighlight;
    bool enableInput = false;
    bool canRetreat = false;

    static constexpr std::int32_t kAbilityButtons = 6;

private:
    bool IsInstant(std::int32_t idx) const;
};

}  // namespace Korvane_UI

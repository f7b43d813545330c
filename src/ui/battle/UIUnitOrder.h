#pragma once

namespace Korvane {
class Unit;
}

namespace Korvane_UI {

// The selected-unit panel of the battle screen. The panel is not part of the interface yet,
// so its refreshes have nothing to show on.
class UIUnitOrder {
public:
    static void UpdateDisplay(bool flag) { (void)flag; }
    static void UpdateUnitStats(Korvane::Unit* unit) { (void)unit; }
    static void ShowSubUnit(Korvane::Unit* unit) { (void)unit; }
    static void HideSubUnit() {}
};

// The battle HUD; likewise not part of the interface yet.
class UIBattleHUD {
public:
    static void UpdateDisplay() {}
    static void ClearABSelection() {}
    static void HighlightEndTurnButton(bool flag) { (void)flag; }
};

}  // namespace Korvane_UI

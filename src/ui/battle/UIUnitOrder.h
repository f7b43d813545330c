#pragma once

#include <cstdint>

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

// The battle HUD; likewise not part of the interface yet. It keeps which ability button is
// selected (-1 for none).
class UIBattleHUD {
public:
    static void UpdateDisplay() {}
    static void ClearABSelection() { selectedABIdx = -1; }

    static std::int32_t selectedABIdx;
};

}  // namespace Korvane_UI

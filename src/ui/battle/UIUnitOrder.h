#pragma once

#include <cstdint>
#include <memory>

namespace Korvane {
class Unit;
}
namespace engine {
class Sprite;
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
    // The icon of the first unit of the turn-order bar; none while the bar is not built.
    static std::shared_ptr<engine::Sprite> GetFirstUnitIcon() { return nullptr; }
};

// The battle HUD; likewise not part of the interface yet. It keeps which ability button is
// selected (-1 for none).
class UIBattleHUD {
public:
    static void UpdateDisplay() {}
    static void ClearABSelection() { selectedABIdx = -1; }
    static void HighlightEndTurnButton(bool flag) { (void)flag; }

    static std::int32_t selectedABIdx;
};

}  // namespace Korvane_UI

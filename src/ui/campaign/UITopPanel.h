#pragma once

#include "ui/framework/UIScreen.h"

#include "platform/Ref.h"

namespace engine {
class Text;
}

namespace Korvane_UI {

// The campaign's top panel: resources, clock, time controls and the low-supply warning. The
// class-wide operations act on the panel of the scene and do nothing without one.
class UITopPanel : public UIScreen {
public:
    static engine::Ref<UITopPanel> instance;

    // The pause button shows its highlight exactly while the campaign clock is paused.
    static void UpdatePauseButton();
    // Switches the time controls (pause button, space bar) on or off.
    static void SetFFButtonStatus(bool flag);
    static bool IsTimeControlDisabled();
    // Starts (true) or stops (false) the low-supply warning.
    static void LowSupplyWarning(bool flag);
    // Shows the banner that a power core was gained.
    static void GainPowerCore();
    // The battle's round display; none while the panel has no round text.
    static engine::Text* GetBattleRoundText();

    void OnCreate() override;

    bool pauseHighlight = false;      // the pause button's highlight is on
    bool disableTimeControl = false;  // the pause button is switched off
    bool showWarning = false;         // the low-supply warning is up
    int powerCoreBanners = 0;         // core-gained banners shown
};

}  // namespace Korvane_UI

#pragma once

#include "ui/framework/UIScreen.h"

#include "platform/Ref.h"

#include <cstdint>

namespace Korvane_UI {

// The hangar screen of the hub. The class-wide operations act on the screen of the scene and do
// nothing without one.
class UIHUBHanger : public UIScreen {
public:
    static engine::Ref<UIHUBHanger> instance;

    // Shows the spare power cores and the bars of total and spare cores.
    static void UpdatePowerCoreDisplay();
    // Opens the hangar; in launch mode for a battle about to start.
    static void Show(bool launchMode);
    static void Hide();
    // Hides the lock cover of bay 3 or 4 once bought; any other index is ignored.
    static void UnlockSlot(std::int32_t index);

    void OnCreate() override;

    std::int32_t shownSpareCores = 0;  // what the core display shows
    std::int32_t shownTotalCores = 0;
    bool launchMode = false;
    bool lockCoverShown[2] = {true, true};  // the covers over bays 3 and 4
};

}  // namespace Korvane_UI

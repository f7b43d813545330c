#pragma once

#include "ui/framework/UIScreen.h"

#include "platform/Ref.h"

#include <cstdint>

namespace Korvane_UI {

// The hub screen. The class-wide operations act on the hub of the scene and do nothing
// without one.
class UIHUB : public UIScreen {
public:
    // The hub's tabs.
    enum class _HUBTab : std::int32_t {
        Starmap = 0,
        Crew = 1,
        Hanger = 2,
        Workshop = 3,
        Inventory = 4,
        None = 5
    };

    static engine::Ref<UIHUB> instance;

    // The tab open now; None without a hub.
    static _HUBTab GetCurrentTab();

    static void Show();
    static void Hide();
    // As Hide; the battle launch then opens the hangar in launch mode.
    static void HideForBattle();
    // Freezes the star map under a company screen: camera tilt off, clock paused, time control
    // off.
    static void DeactivateStarmapElement();

    void OnCreate() override;

    bool showing = false;
    _HUBTab currentTab = _HUBTab::None;
};

}  // namespace Korvane_UI

#pragma once

#include "ui/framework/UIButton.h"
#include "ui/framework/UIScreen.h"

#include "platform/Ref.h"

#include <cstdint>

namespace engine {
class Object;
}

namespace Korvane_UI {

// The campaign's tab bar: five buttons that switch the main view between the star map and the
// company screens (crew, hangar, workshop, inventory). One tab's screen is open at a time;
// leaving the star map freezes it (camera tilt off, clock paused, time control off) and
// returning releases it, though the player restarts the clock. The bar keeps its tab while it
// is hidden, so the hub comes back where the player left it. The class-wide operations act on
// the bar of the scene and do nothing without one.
class UIHUB : public UIScreen {
public:
    enum class _HUBTab : std::int32_t {
        Starmap = 0,
        Crew = 1,
        Hanger = 2,
        Workshop = 3,
        Inventory = 4,
        None = 5
    };

    static engine::Ref<UIHUB> instance;

    // Opens the bar on its kept tab, reopening that tab's screen.
    static void Show();
    // Closes every tab's screen and the bar; the tab is kept.
    static void Hide();
    // As Hide, but the hangar and the 3D hangar stay open for the battle launch.
    static void HideForBattle();
    // The open tab (Starmap without a bar); the tutorial reads it.
    static _HUBTab GetCurrentTab();
    // The next Show opens the crew board.
    static void SetTabToCrew();
    // Freezes the star map: camera tilt off, clock paused, the top panel's time control off.
    static void DeactivateStarmapElement();

    void OnCreate() override;
    void OnFirstFrame() override;
    void _Show() override;

    // Closes the screen of every tab but `exception` and clears every tab's highlight.
    void HideTab(_HUBTab exception);

    // The tab buttons' press handlers; a press on the open tab does nothing.
    void OnStarmapButton(engine::Object* butObj, int pointerID);
    void OnCrewButton(engine::Object* butObj, int pointerID);
    void OnHangerButton(engine::Object* butObj, int pointerID);
    void OnWorkButton(engine::Object* butObj, int pointerID);
    void OnInventoryButton(engine::Object* butObj, int pointerID);

    _HUBTab tab = _HUBTab::Starmap;
    UIButton buttonStarmap;
    UIButton buttonCrew;
    UIButton buttonHanger;
    UIButton buttonWorkShop;
    UIButton buttonInventory;

private:
    void Highlight(UIButton& button, bool on);
    void RunTab(_HUBTab which);
};

}  // namespace Korvane_UI

#pragma once

#include <cstdint>

namespace Korvane {
class SMObject;
}

namespace Korvane_UI {

// The root of the campaign interface: battle preparation and the star-map camera.
class UIMain {
public:
    // Prepares a battle: with a deployable mech the campaign enters the battle state and the
    // hangar view opens for the launch; without one the company loses the fight on a page
    // whose continuation ends the battle as lost.
    static void OnBattle();
    // Opens the star-map screen again after a battle.
    static void OnBattleEnd();
    // Switches the star-map camera's pointer-following tilt.
    static void SetSMCamTilt(bool flag);
    // The star-map view is the current one (tab 0).
    static bool InStarMap();
    // The ship now stands at obj (or at nothing): the star-map bar offers its actions. The
    // bar is not built yet, so nothing shows.
    static void NewSMObject(Korvane::SMObject* obj);
    // Shows the hub screen.
    static void OnHUB();

    static bool smCamTilt;
    static std::int32_t currentTab;  // 0 the star map
};

}  // namespace Korvane_UI

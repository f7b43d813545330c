#pragma once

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

    static bool smCamTilt;
};

}  // namespace Korvane_UI

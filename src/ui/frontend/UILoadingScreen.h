#pragma once

#include <string>

namespace Korvane_UI {

// The loading screen kept across scene loads: every scene change after the menu goes through
// it, and it stays up until the loaded scene reports that its set-up is done.
class UILoadingScreen {
public:
    // The loaded scene has finished its set-up, so the screen may close.
    static bool loadingDone;
    // A battle is being put up or taken down behind the screen.
    static bool waitForBattle;

    // Loads the game scene for a new campaign (true) or for loading MainControl::loadSlotIdx.
    static void LoadGameScene(bool startNewGame);
    // Back to the menu scene, with the menu's music. A notice given (a campaign that could not
    // be loaded) is what the screen tells the player on the way.
    static void LoadMenu();
    static void LoadMenu(const std::string& notice);
    static std::string notice;
    static void LoadingDone();
    // Covers the screen for a battle without loading a scene, and uncovers it (which also
    // marks loading as done).
    static void FadeForBattle();
    static void FadeForBattleDone();
    // The screen is up: a scene is loading or a battle is being put up or taken down.
    static bool IsShowing();
    static bool IsActive() { return IsShowing(); }
};

}  // namespace Korvane_UI

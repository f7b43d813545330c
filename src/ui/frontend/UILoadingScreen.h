#pragma once

namespace Korvane_UI {

// The loading screen kept across scene loads: every scene change after the menu goes through
// it, and it stays up until the loaded scene reports that its set-up is done.
class UILoadingScreen {
public:
    // The loaded scene has finished its set-up, so the screen may close.
    static bool loadingDone;

    // Loads the game scene for a new campaign (true) or for loading MainControl::loadSlotIdx.
    static void LoadGameScene(bool startNewGame);
    static void LoadingDone();
};

}  // namespace Korvane_UI

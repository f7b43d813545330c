#pragma once

#include "ui/framework/UIScreen.h"

#include "platform/Ref.h"

namespace Korvane_UI {

// The main menu of the menu scene, or the pause menu of the game scene. While it is open the game
// speed is held at 0; it may show one of its sub-screens (save, load, options). The class-wide
// operations do nothing without a menu.
class UIMenu : public UIScreen {
public:
    static engine::Ref<UIMenu> instance;

    // Open (game speed 0) and close (game speed 1 again).
    static void Show();
    static void Hide();
    static bool IsShowing();
    static bool InSubScreen();

    void OnCreate() override;
    void OnFirstFrame() override;

    bool showing = false;
    bool inSubScreen = false;  // a sub-screen covers the menu
    // The menu scene's main menu: it reads the tutorial flags at creation, reports the end of
    // the scene's set-up to the loading screen on its first frame and stays up.
    bool isMainMenu = false;
};

}  // namespace Korvane_UI

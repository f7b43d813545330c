#pragma once

#include "ui/framework/UIScreen.h"

#include "platform/Ref.h"

namespace Korvane_UI {

// The pause menu. While it is open the game speed is held at 0; it may show one of its
// sub-screens (save, load, options). The class-wide operations do nothing without a menu.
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
};

}  // namespace Korvane_UI

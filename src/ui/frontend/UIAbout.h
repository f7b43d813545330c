#pragma once

#include "ui/framework/UIButton.h"
#include "ui/framework/UIScreen.h"

#include "platform/Ref.h"

namespace engine {
class Object;
}

namespace Korvane_UI {

// A sub-screen of the main menu about the game, with a Back button; Back and Escape return to
// the menu.
class UIAbout : public UIScreen {
public:
    static engine::Ref<UIAbout> instance;

    static void Show();
    static void Hide();

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnUpdate() override;
    void _Show() override;
    void OnBackButton(engine::Object* obj, int pointerID);

    UIButton buttonBack;
};

}  // namespace Korvane_UI

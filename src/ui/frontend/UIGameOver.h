#pragma once

#include "ui/framework/UIButton.h"
#include "ui/framework/UIScreen.h"

#include "platform/Ref.h"

#include <string>

namespace engine {
class Object;
class Text;
}  // namespace engine

namespace Korvane_UI {

// The game scene's end screen when the campaign is lost, over the blurred view. Its one
// working button returns to the menu scene; Restart is shown but does nothing.
class UIGameOver : public UIScreen {
public:
    static engine::Ref<UIGameOver> instance;

    // Shows the screen with a title and a text; nothing when the scene has no such screen.
    static void Show(const std::string& text1, const std::string& text2);
    static void Hide();

    void OnCreate() override;
    void OnFirstFrame() override;

    void OnRestartButton(engine::Object* obj, int pointerID);
    void OnMenuButton(engine::Object* obj, int pointerID);

    engine::Ref<engine::Text> lbTitle;
    engine::Ref<engine::Text> lbContent;
    UIButton buttonRestart;
    UIButton buttonMenu;
};

}  // namespace Korvane_UI

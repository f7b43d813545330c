#pragma once

#include "ui/framework/UIScreen.h"

#include "platform/Ref.h"

#include <string>

namespace Korvane_UI {

// The game scene's end screen, shown when the campaign is lost.
class UIGameOver : public UIScreen {
public:
    static engine::Ref<UIGameOver> instance;

    // Shows the screen with a title and a text; nothing when the scene has no such screen.
    static void Show(const std::string& text1, const std::string& text2);

    void OnCreate() override;

    // What the screen shows, and whether it is up.
    std::string lbTitle;
    std::string lbContent;
    bool shown = false;
};

}  // namespace Korvane_UI

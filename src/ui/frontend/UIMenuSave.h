#pragma once

#include "ui/framework/UIButton.h"
#include "ui/framework/UIScreen.h"

#include "platform/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Object;
}

namespace Korvane_UI {

// The save screen: button i stands for manual slot i + 1, summary and iron-man mark as on the
// load screen. In the pause menu it saves the campaign into the chosen slot; in the menu
// scene (`isMainMenu`) it is the slot choice of a new iron-man campaign and goes on to the
// sponsor choice. A slot that holds a save asks before it is chosen.
class UIMenuSave : public UIScreen {
public:
    static engine::Ref<UIMenuSave> instance;

    static void Show();
    static void Hide();
    static void OnSaveButton(engine::Object* button);
    static void ConfirmSaveSlot();

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnUpdate() override;
    void _Show() override;
    void OnBackButton(engine::Object* obj, int pointerID);

    bool isMainMenu = false;
    std::vector<UIButton> saveButtonList;
    UIButton buttonBack;
    std::int32_t currentIdx = 1;

    // The slot texts of both screens: "- " and the summary, amber for a readable save and grey
    // otherwise, and the iron-man mark.
    static void RefreshSlot(UIButton& button, std::int32_t slot);
};

}  // namespace Korvane_UI

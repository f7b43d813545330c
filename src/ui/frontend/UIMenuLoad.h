#pragma once

#include "ui/framework/UIButton.h"
#include "ui/framework/UIScreen.h"

#include "platform/Ref.h"

#include <cstdint>
#include <vector>

namespace engine {
class Object;
}

namespace Korvane_UI {

// The load screen of both menus: button i stands for slot i (slot 0 the automatic save), each
// with the slot's summary in amber, or grey for a slot without a readable save, and the
// iron-man mark. Loading asks first, unless the running campaign is iron-man; the Back
// button and Escape return to the menu.
class UIMenuLoad : public UIScreen {
public:
    static engine::Ref<UIMenuLoad> instance;

    static void Show();
    static void Hide();
    static void OnLoadButton(engine::Object* button);
    static void ConfirmLoad();

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnUpdate() override;
    void _Show() override;
    void OnBackButton(engine::Object* obj, int pointerID);

    std::vector<UIButton> loadButtonList;
    UIButton buttonBack;
    std::int32_t currentIdx = 0;
};

}  // namespace Korvane_UI

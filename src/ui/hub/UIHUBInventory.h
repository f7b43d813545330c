#pragma once

#include "ui/framework/UIScreen.h"

#include "platform/Ref.h"

namespace Korvane_UI {

// The hub's inventory. The screen is not part of the interface yet, so the class-wide
// operations find no screen and do nothing.
class UIHUBInventory : public UIScreen {
public:
    static engine::Ref<UIHUBInventory> instance;

    static void Show();
    static void Hide();

    void OnCreate() override;
};

}  // namespace Korvane_UI

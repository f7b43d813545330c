#pragma once

#include "ui/framework/UIScreen.h"

#include "platform/Ref.h"

namespace Korvane_UI {

// The hub's workshop tab. The class-wide operations do nothing without one.
class UIHUBWorkshop : public UIScreen {
public:
    static engine::Ref<UIHUBWorkshop> instance;

    static void Show();
    static void Hide();

    void OnCreate() override;
    void OnFirstFrame() override;
};

}  // namespace Korvane_UI

#pragma once

#include "ui/framework/UIScreen.h"

#include "platform/Ref.h"

namespace Korvane_UI {

// The jump screen, which carries the ship into a new sector and closes itself; closed after its
// first frame. The class-wide operations do nothing while the scene has no jump screen.
class UIJumpScreen : public UIScreen {
public:
    static engine::Ref<UIJumpScreen> instance;

    static void Show();

    void OnCreate() override;
    void OnFirstFrame() override;
};

}  // namespace Korvane_UI

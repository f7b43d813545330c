#pragma once

#include "ui/framework/UIScreen.h"

#include "platform/Ref.h"

namespace Korvane_UI {

// The hub screen. The class-wide operations act on the hub of the scene and do nothing
// without one.
class UIHUB : public UIScreen {
public:
    static engine::Ref<UIHUB> instance;

    static void Show();
    static void Hide();
    // As Hide; the battle launch then opens the hangar in launch mode.
    static void HideForBattle();

    void OnCreate() override;

    bool showing = false;
};

}  // namespace Korvane_UI

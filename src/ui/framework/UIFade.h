#pragma once

#include "ui/framework/UIScreen.h"

#include "platform/Ref.h"

namespace Korvane_UI {

// The full-screen black overlay. Whether it should be up is a class-wide flag that survives
// scene loads: a scene that starts with it raised starts black and is uncovered after 0.1 s.
// It sits under a parent of its own, which a second overlay in the same scene removes.
class UIFade : public UIScreen {
public:
    static void SetStatus(bool value);
    // Raise (0.25 s fade in) or lower (0.25 s fade out) the overlay; nothing without one.
    static void Show1();
    static void Hide1();

    void OnCreate() override;
    void OnFirstFrame() override;

    static bool status;
    static engine::Ref<UIFade> instance;

private:
    bool duplicate_ = false;
};

}  // namespace Korvane_UI

#pragma once

#include "ui/framework/UIScreen.h"

#include "platform/Ref.h"
#include "platform/Routine.h"

namespace engine {
class Object;
}

namespace Korvane_UI {

// The credits, in both scenes. The menu scene's (`isMenu`) may be left at once and returns to
// the main menu beneath; the game scene's, rolled after the ending, may be left after 2.5 s and
// then loads the menu scene, once however often a key is pressed.
class UIEndCredit : public UIScreen {
public:
    static engine::Ref<UIEndCredit> instance;

    static void Show();
    static void Hide();

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnUpdate() override;
    void _Show() override;

    bool isMenu = false;
    engine::Ref<engine::Object> continueObj;  // the hint shown once the credits may be left
    bool readyToSkip = false;

private:
    engine::Routine ReadyAfterDelay();
    engine::Routine NextSceneRoutine();
};

}  // namespace Korvane_UI

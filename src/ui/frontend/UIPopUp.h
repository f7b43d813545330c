#pragma once

#include "ui/framework/UIButton.h"
#include "ui/framework/UIScreen.h"

#include "platform/Ref.h"

#include <functional>
#include <string>

namespace engine {
class Text;
}

namespace Korvane_UI {

// The modal pop-up of the game scene: a message with one button (the continue form) or two
// (confirm and cancel), each labelled by the caller. A button runs its callback, when there is
// one, before the pop-up closes. Opening is instant; closing stops input at once and takes the
// object away on the next frame. Nothing happens while the scene has no pop-up.
class UIPopUp : public UIScreen {
public:
    using Callback = std::function<void()>;

    static engine::Ref<UIPopUp> instance;

    static void Show1(const std::string& msg, Callback cb, const std::string& butText);
    static void Show2(const std::string& msg, Callback cbConfirm, Callback cbCancel,
                      const std::string& butText1, const std::string& butText2);
    static void Hide();
    // The pop-up's object is active.
    static bool IsOn();

    void OnCreate() override;
    void OnFirstFrame() override;

    // The three buttons' handlers, on pointer release.
    void OnContinueButton();
    void OnConfirmButton();
    void OnCancelButton();

    Callback confirmCallback;
    Callback cancelCallback;
    engine::Ref<engine::Text> labelMsg;
    UIButton buttonContinue;
    UIButton buttonConfirm;
    UIButton buttonCancel;
};

}  // namespace Korvane_UI

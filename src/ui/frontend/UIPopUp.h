#pragma once

#include <functional>
#include <string>

namespace Korvane_UI {

// The modal two-button pop-up. The pop-up is not part of the interface yet: nothing is shown
// and it is never on.
class UIPopUp {
public:
    static void Show2(const std::string& msg, std::function<void()> cbConfirm,
                      std::function<void()> cbCancel, const std::string& butText1,
                      const std::string& butText2) {
        (void)msg, (void)cbConfirm, (void)cbCancel, (void)butText1, (void)butText2;
    }
    static void Show1(const std::string& msg, std::function<void()> cb,
                      const std::string& butText) {
        (void)msg, (void)cb, (void)butText;
    }
    static bool IsOn() { return false; }
};

}  // namespace Korvane_UI

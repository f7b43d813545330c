#include "platform/ui/UiInput.h"

#include "platform/Reset.h"
#include "platform/input/Input.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

// Buttons pressed and released within one frame: held for that frame, let go in the next.
std::array<bool, 3>& ReleaseNext() {
    static std::array<bool, 3> release{};
    return release;
}

constexpr KeyCode kEditingKeys[] = {
    KeyCode::Backspace, KeyCode::Delete, KeyCode::LeftArrow,   KeyCode::RightArrow, KeyCode::Home,
    KeyCode::End,       KeyCode::Return, KeyCode::KeypadEnter, KeyCode::Escape,
};

}  // namespace

KORVANE_REGISTER_RESET(UiInput) {
    ReleaseNext() = {};
}

PointerInput UiInput::Read() {
    PointerInput in;
    // Touches come in finger-number order and a new finger takes the lowest free number, so a
    // finger that is first when it goes down stays first until it lifts.
    const std::vector<Touch>& touches = Input::Touches();
    const auto finger =
        std::find_if(touches.begin(), touches.end(), [](const Touch& t) { return !t.fromMouse; });
    if (finger != touches.end()) {
        in.touches.push_back(*finger);
    } else {
        in.mouse.present = true;
        in.mouse.position = Input::MousePosition();
        for (int b = 0; b < 3; ++b) {
            const auto i = static_cast<std::size_t>(b);
            bool held = Input::GetMouseButton(b);
            if (ReleaseNext()[i]) {
                held = false;
                ReleaseNext()[i] = false;
            } else if (!held && Input::GetMouseButtonDown(b)) {
                // A quick tap (a touchpad's): the interface still sees a press, then a release.
                held = true;
                ReleaseNext()[i] = true;
            }
            in.mouse.held[i] = held;
        }
        in.mouse.scroll = Input::MouseScrollDelta();
    }
    in.text = Input::InputString();
    for (KeyCode key : kEditingKeys) {
        if (Input::GetKeyDown(key)) in.keys.push_back(key);
        if (Input::GetKey(key)) in.heldKeys.push_back(key);
    }
    return in;
}

}  // namespace engine

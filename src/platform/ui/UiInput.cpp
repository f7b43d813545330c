#include "platform/ui/UiInput.h"

#include "platform/Reset.h"
#include "platform/input/Input.h"

#include <algorithm>
#include <array>
#include <optional>

namespace engine {

namespace {

struct State {
    std::optional<int> followed;  // the finger the interface follows, by its id
    // Buttons pressed and released within one frame: held for that frame, let go in the next.
    std::array<bool, 3> releaseNext{};
};

State& S() {
    static State s;
    return s;
}

constexpr KeyCode kEditingKeys[] = {
    KeyCode::Backspace, KeyCode::Delete, KeyCode::LeftArrow, KeyCode::RightArrow,
    KeyCode::Home,      KeyCode::End,    KeyCode::Return,    KeyCode::KeypadEnter,
    KeyCode::Escape,
};

// The real finger to follow this frame, or none.
std::optional<Touch> FollowedTouch() {
    std::optional<int>& followed = S().followed;
    const std::vector<Touch>& touches = Input::Touches();
    const auto real = [](const Touch& t) { return !t.fromMouse; };
    auto it = touches.end();
    if (followed)
        it = std::find_if(touches.begin(), touches.end(),
                          [&](const Touch& t) { return real(t) && t.fingerId == *followed; });
    if (it == touches.end()) it = std::find_if(touches.begin(), touches.end(), real);
    if (it == touches.end()) {
        followed.reset();
        return std::nullopt;
    }
    const bool lifts = it->phase == TouchPhase::Ended || it->phase == TouchPhase::Canceled;
    if (lifts)
        followed.reset();
    else
        followed = it->fingerId;
    return *it;
}

}  // namespace

KORVANE_REGISTER_RESET(UiInput) {
    S() = State{};
}

PointerInput UiInput::Read() {
    PointerInput in;
    if (const std::optional<Touch> touch = FollowedTouch()) {
        in.touches.push_back(*touch);
    } else {
        in.mouse.present = true;
        in.mouse.position = Input::MousePosition();
        for (int b = 0; b < 3; ++b) {
            const auto i = static_cast<std::size_t>(b);
            bool held = Input::GetMouseButton(b);
            if (S().releaseNext[i]) {
                held = false;
                S().releaseNext[i] = false;
            } else if (!held && Input::GetMouseButtonDown(b)) {
                // A quick tap (a touchpad's): the interface still sees a press, then a release.
                held = true;
                S().releaseNext[i] = true;
            }
            in.mouse.held[i] = held;
        }
        in.mouse.scroll = Input::MouseScrollDelta();
    }
    in.text = Input::InputString();
    for (KeyCode key : kEditingKeys)
        if (Input::GetKeyDown(key)) in.keys.push_back(key);
    return in;
}

}  // namespace engine

#pragma once

#include "platform/input/KeyCode.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>

namespace engine {

// One happening at a device, as the backend (SDL, or a test) hands it to Input. Positions are
// pixels from the lower-left corner of the screen, y up.
struct InputEvent {
    enum class Type {
        KeyDown,
        KeyUp,
        MouseMove,
        MouseButtonDown,
        MouseButtonUp,
        Wheel,
        TouchDown,
        TouchMove,
        TouchUp,
        Text,
        FocusLost  // every held key and button is let go
    };
    Type type = Type::MouseMove;
    KeyCode key = KeyCode::None;
    int button = 0;  // 0 primary, 1 secondary, 2 middle
    glm::vec2 position{0.0f};
    float wheel = 0.0f;  // notches; positive away from the player
    std::int64_t finger = 0;
    std::string text;  // UTF-8

    static InputEvent Key(KeyCode key, bool down);
    static InputEvent MouseMove(const glm::vec2& position);
    static InputEvent MouseButton(int button, bool down, const glm::vec2& position);
    static InputEvent Wheel(float notches);
    static InputEvent TouchDown(std::int64_t finger, const glm::vec2& position);
    static InputEvent TouchMove(std::int64_t finger, const glm::vec2& position);
    static InputEvent TouchUp(std::int64_t finger, const glm::vec2& position);
    static InputEvent Typed(std::string text);
    static InputEvent LostFocus();
};

}  // namespace engine

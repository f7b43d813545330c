/*
 * Builds the events that Input takes in, one function for each kind of happening. Each starts from
 * a default InputEvent and sets the type and only the fields that belong to it, so the remaining
 * fields keep their defaults and carry no meaning.
 */
#include "platform/input/InputEvent.h"

namespace engine {

InputEvent InputEvent::Key(KeyCode key, bool down) {
    InputEvent e;
    e.type = down ? Type::KeyDown : Type::KeyUp;
    e.key = key;
    return e;
}

InputEvent InputEvent::MouseMove(const glm::vec2& position) {
    InputEvent e;
    e.type = Type::MouseMove;
    e.position = position;
    return e;
}

InputEvent InputEvent::MouseButton(int button, bool down, const glm::vec2& position) {
    InputEvent e;
    e.type = down ? Type::MouseButtonDown : Type::MouseButtonUp;
    e.button = button;
    e.position = position;
    return e;
}

// Carries no position: the pinch made from the wheel is placed by the mouse position Input already
// has.
InputEvent InputEvent::Wheel(float notches) {
    InputEvent e;
    e.type = Type::Wheel;
    e.wheel = notches;
    return e;
}

InputEvent InputEvent::TouchDown(std::int64_t finger, const glm::vec2& position) {
    InputEvent e;
    e.type = Type::TouchDown;
    e.finger = finger;
    e.position = position;
    return e;
}

InputEvent InputEvent::TouchMove(std::int64_t finger, const glm::vec2& position) {
    // Shares the finger and position set-up with TouchDown; the type must then be overwritten.
    InputEvent e = TouchDown(finger, position);
    e.type = Type::TouchMove;
    return e;
}

InputEvent InputEvent::TouchUp(std::int64_t finger, const glm::vec2& position) {
    InputEvent e = TouchDown(finger, position);
    e.type = Type::TouchUp;
    return e;
}

InputEvent InputEvent::Typed(std::string text) {
    InputEvent e;
    e.type = Type::Text;
    e.text = std::move(text);
    return e;
}

InputEvent InputEvent::LostFocus() {
    InputEvent e;
    e.type = Type::FocusLost;
    return e;
}

}  // namespace engine

/*
 * Translates SDL events into InputEvents and queues them on Input in the order they arrive. Handle
 * picks the event's kind, and the helpers above it convert key codes, button numbers and
 * positions. Positions leave here in drawable pixels with y up, which relies on Screen already
 * knowing the drawable size. Keys and buttons without a counterpart are dropped.
 */
#include "platform/sdl/SdlInput.h"

#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/sdl/App.h"

#include <SDL2/SDL.h>

namespace engine {
namespace {

// Goes by the key's meaning in the current layout, not by its place on the keyboard. Whatever is
// not listed becomes None, which Handle does not queue.
KeyCode ToKey(SDL_Keycode k) {
    // The three ranges map by offset, so KeyCode must keep its letters, digits and function keys
    // in unbroken runs: SDLK_c is 2 past SDLK_a and becomes A + 2.
    if (k >= SDLK_a && k <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_KP_ENTER:
            return KeyCode::KeypadEnter;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_INSERT:
            return KeyCode::Insert;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::PageDown;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_MINUS:
            return KeyCode::Minus;
        case SDLK_EQUALS:
            return KeyCode::Equals;
        case SDLK_COMMA:
            return KeyCode::Comma;
        case SDLK_PERIOD:
            return KeyCode::Period;
        case SDLK_SLASH:
            return KeyCode::Slash;
        case SDLK_BACKQUOTE:
            return KeyCode::BackQuote;
        default:
            return KeyCode::None;
    }
}

// SDL numbers the middle button before the right one; here right is 1 and middle is 2. Other
// buttons give -1.
int ToButton(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// Window points (y down) to drawable pixels (y up).
glm::vec2 ToPixels(int x, int y) {
    // Without a window the sizes stay 0 and the scale falls back to 1, which avoids a division by
    // zero.
    int ww = 0, wh = 0;
    if (SDL_Window* w = App::Window()) SDL_GetWindowSize(w, &ww, &wh);
    const float sx = ww > 0 ? static_cast<float>(Screen::Width()) / static_cast<float>(ww) : 1.0f;
    const float sy = wh > 0 ? static_cast<float>(Screen::Height()) / static_cast<float>(wh) : 1.0f;
    // With a window of 800 x 600 points and a drawable of 1600 x 1200 pixels, the point (100, 50)
    // becomes (200, 1200 - 100) = (200, 1100).
    return {static_cast<float>(x) * sx,
            static_cast<float>(Screen::Height()) - static_cast<float>(y) * sy};
}

// SDL gives finger positions as parts of the window from 0 to 1, so the window's size in points is
// not needed. On 1600 x 1200 pixels, (0.25, 0.25) becomes (400, 900).
glm::vec2 FingerPixels(float nx, float ny) {
    return {nx * static_cast<float>(Screen::Width()),
            (1.0f - ny) * static_cast<float>(Screen::Height())};
}

}  // namespace

void SdlInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // The system's repeats of a held key are dropped: a game key fires once per press,
            // and a text field repeats its held editing keys itself.
            if (e.key.repeat) break;
            if (const KeyCode k = ToKey(e.key.keysym.sym); k != KeyCode::None)
                Input::Queue(InputEvent::Key(k, e.type == SDL_KEYDOWN));
            break;
        // Typed characters come apart from the key presses, with layout and shift already applied,
        // so one press can queue both a key and a text event.
        case SDL_TEXTINPUT:
            Input::Queue(InputEvent::Typed(e.text.text));
            break;
        case SDL_MOUSEMOTION:
            Input::Queue(InputEvent::MouseMove(ToPixels(e.motion.x, e.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (const int b = ToButton(e.button.button); b >= 0)
                Input::Queue(InputEvent::MouseButton(b, e.type == SDL_MOUSEBUTTONDOWN,
                                                     ToPixels(e.button.x, e.button.y)));
            break;
        case SDL_MOUSEWHEEL: {
            // A flipped wheel reports its values with the opposite sign, and negating them gives
            // one direction for both settings. The precise value keeps the fractions of smooth
            // scrolling.
            const float y =
                e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY;
            // A purely sideways scroll has y at 0 and queues nothing.
            if (y != 0.0f) Input::Queue(InputEvent::Wheel(y));
            break;
        }
        // The finger's id goes with each of the three touch events, so that several fingers at
        // once can be told apart.
        case SDL_FINGERDOWN:
            Input::Queue(
                InputEvent::TouchDown(e.tfinger.fingerId, FingerPixels(e.tfinger.x, e.tfinger.y)));
            break;
        case SDL_FINGERMOTION:
            Input::Queue(
                InputEvent::TouchMove(e.tfinger.fingerId, FingerPixels(e.tfinger.x, e.tfinger.y)));
            break;
        case SDL_FINGERUP:
            Input::Queue(
                InputEvent::TouchUp(e.tfinger.fingerId, FingerPixels(e.tfinger.x, e.tfinger.y)));
            break;
        case SDL_WINDOWEVENT:
            // The other window events bring no input; size changes are taken up by the handler in
            // SdlPlatform.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Input::Queue(InputEvent::LostFocus());
            break;
        default:
            break;
    }
}

}  // namespace engine

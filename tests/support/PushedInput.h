#pragma once

// The player's mouse and keyboard as the real window gets them: SDL events pushed into SDL's own
// event queue under the offscreen video driver, taken in by the desktop shell's event pump
// (App::PumpEvents, with the handlers the game installs) at the start of every frame a test
// steps, as in the game's own loop. A test that pushes a press and a release before one frame
// clicks as quickly as a touchpad's tap or a scripted click does.

#include <SDL2/SDL.h>
#include <glm/glm.hpp>

#include <functional>

namespace Korvane::testing {

class PushedInput {
public:
    // Opens the offscreen window (once per program, or takes the one a drawing test opened) and
    // makes the shell's event pump the world's input step. With drawFrames every frame is drawn
    // as the game draws it; without, nothing is drawn (a test may draw frames itself) and the
    // interface is laid out at each frame's end as the drawing would. False when no window can
    // be made.
    static bool Install(bool drawFrames = false);
    // As Install(false), with `frameEnd` in place of the layout at each frame's end (a drawing
    // test's settling frame: what cameras draw off the screen, then the layout).
    static bool InstallWithFrameEnd(std::function<void()> frameEnd);

    // Positions are screen pixels from the lower-left corner, y up, as Input reports them.
    static void Move(glm::vec2 at);
    // Buttons: SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT.
    static void Button(glm::vec2 at, bool down, Uint8 button = SDL_BUTTON_LEFT);
    // A move there, a press and a release, all before the next frame.
    static void Click(glm::vec2 at, Uint8 button = SDL_BUTTON_LEFT);
    // A move there, a press and a release, each taken in by a frame of its own (`step` steps
    // one), as a player's unhurried click.
    static void ClickOverFrames(glm::vec2 at, const std::function<void()>& step);
    static void Key(SDL_Keycode key, bool down);
};

}  // namespace Korvane::testing

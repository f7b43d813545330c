#include "support/PushedInput.h"

#include "platform/World.h"
#include "platform/render/Graphics.h"
#include "platform/render/Screen.h"
#include "platform/sdl/App.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/ui/UiSystem.h"

#include <cstdlib>
#include <utility>

namespace Korvane::testing {

namespace {

// Screen pixels (y up) to window points (y down), scaled where the window's points are not its
// pixels.
void WindowPoint(glm::vec2 at, Sint32& x, Sint32& y) {
    int ww = 0, wh = 0;
    if (SDL_Window* w = engine::App::Window()) SDL_GetWindowSize(w, &ww, &wh);
    const float sw = static_cast<float>(engine::Screen::Width());
    const float sh = static_cast<float>(engine::Screen::Height());
    const float sx = sw > 0.0f && ww > 0 ? static_cast<float>(ww) / sw : 1.0f;
    const float sy = sh > 0.0f && wh > 0 ? static_cast<float>(wh) / sh : 1.0f;
    x = static_cast<Sint32>(at.x * sx);
    y = static_cast<Sint32>((sh - at.y) * sy);
}

Uint32 WindowId() {
    SDL_Window* w = engine::App::Window();
    return w ? SDL_GetWindowID(w) : 0;
}

}  // namespace

bool PushedInput::Install(bool drawFrames) {
    if (drawFrames) return InstallWithFrameEnd([] { engine::Graphics::RenderFrame(); });
    return InstallWithFrameEnd([] { engine::UiSystem::LayoutNow(); });
}

bool PushedInput::InstallWithFrameEnd(std::function<void()> frameEnd) {
    // Never open a visible window from a test run.
    if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (!engine::App::Open({"Korvane tests", 1280, 720})) return false;
    engine::SdlPlatform::InstallInput();
    // Whatever an earlier test left in the queue is not this test's input.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // Without drawing, the interface is laid out as the drawing would lay it out at the end of
    // each frame, so that the next frame's clicks land where the player would see the buttons.
    engine::World::SetBackend({[] { engine::App::PumpEvents(); }, std::move(frameEnd)});
    return true;
}

void PushedInput::Move(glm::vec2 at) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = WindowId();
    WindowPoint(at, e.motion.x, e.motion.y);
    SDL_PushEvent(&e);
}

void PushedInput::Button(glm::vec2 at, bool down, Uint8 button) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = WindowId();
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    WindowPoint(at, e.button.x, e.button.y);
    SDL_PushEvent(&e);
}

void PushedInput::Click(glm::vec2 at, Uint8 button) {
    Move(at);
    Button(at, true, button);
    Button(at, false, button);
}

void PushedInput::ClickOverFrames(glm::vec2 at, const std::function<void()>& step) {
    Move(at);
    step();
    Button(at, true);
    step();
    Button(at, false);
    step();
}

void PushedInput::Key(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = WindowId();
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    SDL_PushEvent(&e);
}

}  // namespace Korvane::testing

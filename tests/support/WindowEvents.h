#pragma once

// The player's mouse and keys as the window delivers them: SDL events pushed into SDL's own
// event queue, taken out at the start of each frame and turned into input by the desktop
// shell's event path (SdlInput), then the frame's input and 3D pointer events, as App::Run
// does. Needs the SDL window of a RenderTest. Positions are screen pixels from the lower-left
// corner, as the interface and the cameras measure them.

#include "platform/World.h"
#include "platform/input/Input.h"
#include "platform/input/PointerEvents3D.h"
#include "platform/render/Graphics.h"
#include "platform/render/Screen.h"
#include "platform/sdl/App.h"
#include "platform/sdl/SdlInput.h"

#include <SDL2/SDL.h>
#include <glm/vec2.hpp>

#include <utility>

namespace Korvane::testing {

class WindowEvents {
public:
    // From now on each frame takes in the queued SDL events first; with drawFrames each frame
    // is also drawn, else only the frames a test draws itself are.
    static void Install(bool drawFrames) {
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        engine::World::Backend backend{[] {
                                           SDL_Event event;
                                           while (SDL_PollEvent(&event))
                                               engine::SdlInput::Handle(event);
                                           engine::Input::BeginFrame();
                                           engine::PointerEvents3D::Dispatch();
                                       },
                                       nullptr};
        if (drawFrames) backend.draw = [] { engine::Graphics::RenderFrame(); };
        engine::World::SetBackend(std::move(backend));
    }

    static void MoveTo(glm::vec2 at) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        const SDL_Point p = ToWindow(at);
        e.motion.windowID = WindowId();
        e.motion.x = p.x;
        e.motion.y = p.y;
        SDL_PushEvent(&e);
    }

    static void Button(bool down, glm::vec2 at, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        const SDL_Point p = ToWindow(at);
        e.button.windowID = WindowId();
        e.button.button = button;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = p.x;
        e.button.y = p.y;
        SDL_PushEvent(&e);
    }

    static void Key(SDL_Keycode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = WindowId();
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        SDL_PushEvent(&e);
    }

private:
    static Uint32 WindowId() {
        SDL_Window* w = engine::App::Window();
        return w ? SDL_GetWindowID(w) : 0;
    }
    // Screen pixels (y up) to window points (y down).
    static SDL_Point ToWindow(glm::vec2 at) {
        int ww = 0, wh = 0;
        if (SDL_Window* w = engine::App::Window()) SDL_GetWindowSize(w, &ww, &wh);
        const float sw = static_cast<float>(engine::Screen::Width());
        const float sh = static_cast<float>(engine::Screen::Height());
        const float sx = sw > 0.0f && ww > 0 ? static_cast<float>(ww) / sw : 1.0f;
        const float sy = sh > 0.0f && wh > 0 ? static_cast<float>(wh) / sh : 1.0f;
        return {static_cast<int>(at.x * sx), static_cast<int>((sh - at.y) * sy)};
    }
};

}  // namespace Korvane::testing

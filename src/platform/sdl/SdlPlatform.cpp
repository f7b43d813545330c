/*
 * Connects the engine's Screen, Input and Graphics to the SDL window and the OpenGL device through
 * callbacks. Install sets up display and input before it tries the device, so input stays
 * connected even when drawing cannot start. Shutdown takes the callbacks away before the device.
 */
#include "platform/sdl/SdlPlatform.h"

#include "platform/Log.h"
#include "platform/input/Input.h"
#include "platform/input/PointerEvents3D.h"
#include "platform/render/Graphics.h"
#include "platform/render/Screen.h"
#include "platform/sdl/App.h"
#include "platform/sdl/GlDevice.h"
#include "platform/sdl/SdlInput.h"

#include <SDL2/SDL.h>

namespace engine {
namespace {
// A size of zero is ignored, so Screen keeps its last usable one.
void UpdateDrawableSize() {
    int w = 0, h = 0;
    App::DrawableSize(w, h);
    if (w > 0 && h > 0) Screen::SetDrawableSize(w, h);
}

void ApplyMode(int width, int height, bool fullScreen) {
    SDL_Window* window = App::Window();
    if (!window) return;
    if (fullScreen) {
        SDL_DisplayMode mode{};
        mode.w = width;
        mode.h = height;
        SDL_DisplayMode closest{};
        // If no mode fits, SDL returns null and the window's earlier full-screen mode stays in
        // use.
        if (SDL_GetClosestDisplayMode(SDL_GetWindowDisplayIndex(window), &mode, &closest))
            SDL_SetWindowDisplayMode(window, &closest);
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN);
    } else {
        SDL_SetWindowFullscreen(window, 0);
        SDL_SetWindowSize(window, width, height);
    }
    // Screen learns the new size at once, without waiting for the window event.
    UpdateDrawableSize();
}

std::vector<Screen::Resolution> DisplayModes() {
    std::vector<Screen::Resolution> out;
    SDL_Window* window = App::Window();
    const int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
    const int count = SDL_GetNumDisplayModes(display);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode m{};
        // One size may be listed several times, as SDL has separate modes for different refresh
        // rates.
        if (SDL_GetDisplayMode(display, i, &m) == 0) out.push_back({m.w, m.h});
    }
    return out;
}
}  // namespace

void SdlPlatform::InstallInput() {
    UpdateDrawableSize();
    // Shutdown does not remove the event handler, so a later call must not add a second one, which
    // would queue each input twice. The frame start is cleared there and is therefore set again on
    // every call.
    static bool joined = false;
    if (!joined) {
        joined = true;
        App::AddEventHandler([](const SDL_Event& e) {
            if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                              e.window.event == SDL_WINDOWEVENT_RESIZED))
                UpdateDrawableSize();
            // Whatever happened to the window (uncovered, resized, shown again), what it shows
            // may no longer be the picture last drawn.
            if (e.type == SDL_WINDOWEVENT) Graphics::Invalidate();
            SdlInput::Handle(e);
        });
    }
    App::SetFrameStart([] {
        Input::BeginFrame();
        PointerEvents3D::Dispatch();
    });
}

bool SdlPlatform::Install() {
    Screen::SetDisplay({ApplyMode, DisplayModes});
    InstallInput();
    std::unique_ptr<GlDevice> device = GlDevice::Create();
    if (!device) {
        Log::Error("The OpenGL drawing backend could not start; nothing will be drawn");
        return false;
    }
    // The device goes in before the draw callback that depends on it.
    Graphics::SetDevice(std::move(device));
    // A still screen is not drawn again: the window keeps showing it.
    App::SetDraw([] { return Graphics::RenderChangedFrame(); });
    return true;
}

// Clearing the draw callback first means that no frame is asked for once the device is gone.
void SdlPlatform::Shutdown() {
    App::SetDraw({});
    App::SetFrameStart({});
    Screen::SetDisplay({});
    Graphics::SetDevice(nullptr);
}

}  // namespace engine

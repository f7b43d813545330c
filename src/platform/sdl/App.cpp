/*
 * Owns the process's one SDL window and its GL context, and drives the world from them. Open
 * creates both, Run installs event pumping and drawing as the world's backend and loops until the
 * quit flag is set, and Close frees them. The methods share one file-level state, so callbacks may
 * be set before the window exists. Whether a frame drew decides both the buffer swap and which
 * pacing wait follows.
 */
#include "platform/sdl/App.h"

#include "platform/Application.h"
#include "platform/FramePacer.h"
#include "platform/Log.h"
#include "platform/World.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace engine {

namespace {
struct Shell {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool quit = false;
    bool vsync = false;  // the display took the vsync request
    std::vector<App::EventHandler> handlers;
    std::function<bool()> draw;
    bool drew = false;  // whether this frame drew a picture to present
    std::function<void()> frameStart;
};
Shell shell;

void ClearScreen() {
    int w = 0, h = 0;
    App::DrawableSize(w, h);
    glViewport(0, 0, w, h);
    glClearColor(0.05f, 0.07f, 0.10f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}
}  // namespace

bool App::Open(const Options& options) {
    // A second call keeps the open window and ignores the new options.
    if (shell.window) return true;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        Log::Error(std::string("SDL could not start: ") + SDL_GetError());
        return false;
    }
    // SDL uses these attributes when it makes the window and context, so they must be set before
    // both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    shell.window = SDL_CreateWindow(
        options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
        options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!shell.window) {
        Log::Error(std::string("no window: ") + SDL_GetError());
        SDL_Quit();
        return false;
    }
    shell.context = SDL_GL_CreateContext(shell.window);
    if (!shell.context) {
        Log::Error(std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
        // Undoes what succeeded so far, so that IsOpen stays false and a later Open starts afresh.
        SDL_DestroyWindow(shell.window);
        shell.window = nullptr;
        SDL_Quit();
        return false;
    }
    SDL_GL_MakeCurrent(shell.window, shell.context);
    // SDL returns 0 when it accepts the swap interval. A refusal does not fail Open: the pacer is
    // told of it in Run.
    shell.vsync = SDL_GL_SetSwapInterval(1) == 0;
    if (!shell.vsync) Log::Info(std::string("no vsync: ") + SDL_GetError());
    Log::Info(std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    // Clears the flag a previous run left set, or Run would return without a single frame.
    shell.quit = false;
    return true;
}

int App::Run() {
    if (!shell.window) return 1;
    World::SetBackend(World::Backend{[] { PumpEvents(); },
                                     [] {
                                         if (shell.draw) {
                                             shell.drew = shell.draw();
                                         } else {
                                             ClearScreen();
                                             shell.drew = true;
                                         }
                                     }});
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    auto seconds = [frequency] {
        return static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
    };
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(shell.window);
    const int refresh =
        display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
    FramePacer pacer;
    pacer.Start(seconds(), refresh, shell.vsync);
    Uint64 last = SDL_GetPerformanceCounter();
    // These remember the last request applied, so the pacer and SDL are called only when one
    // changes.
    int targetRate = 0;
    bool neverSleep = false;
    while (!shell.quit) {
        // The game's display requests, taken up as they change.
        if (Application::TargetFrameRate() != targetRate) {
            targetRate = Application::TargetFrameRate();
            pacer.SetTargetRate(targetRate);
        }
        if (Application::NeverSleep() != neverSleep) {
            neverSleep = Application::NeverSleep();
            if (neverSleep)
                SDL_DisableScreenSaver();
            else
                SDL_EnableScreenSaver();
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        // A long stall (a debugger, a dragged window) must not become one giant frame.
        const double dt = std::min(0.25, static_cast<double>(now - last) / frequency);
        // Takes the true time, not the capped one: after a stall of 2 s the world gets one step of
        // 0.25 s and the other 1.75 s are dropped.
        last = now;
        // Cleared first, so a frame in which the draw step does not run counts as skipped.
        shell.drew = false;
        World::Frame(static_cast<float>(dt));
        if (shell.drew) SDL_GL_SwapWindow(shell.window);
        const double wait =
            shell.drew ? pacer.AfterPresent(seconds()) : pacer.AfterSkipped(seconds());
        if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
    World::SetBackend({});
    return 0;
}

void App::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Only sets the flag: the frame under way still finishes, and the handlers see the quit
        // event too.
        if (event.type == SDL_QUIT) shell.quit = true;
        for (const auto& h : shell.handlers) h(event);
    }
    if (shell.frameStart) shell.frameStart();
}

void App::Quit() {
    shell.quit = true;
}

void App::Close() {
    // The context goes before its window. GL objects must be freed before this, while the context
    // is still current. Handlers and callbacks stay registered for a later Open.
    if (shell.context) SDL_GL_DeleteContext(shell.context);
    if (shell.window) SDL_DestroyWindow(shell.window);
    shell.context = nullptr;
    shell.window = nullptr;
    SDL_Quit();
}

void App::AddEventHandler(EventHandler handler) {
    shell.handlers.push_back(std::move(handler));
}
void App::SetDraw(std::function<bool()> draw) {
    shell.draw = std::move(draw);
}
void App::SetFrameStart(std::function<void()> frameStart) {
    shell.frameStart = std::move(frameStart);
}
SDL_Window* App::Window() {
    return shell.window;
}
bool App::IsOpen() {
    return shell.window != nullptr;
}

void App::DrawableSize(int& width, int& height) {
    // Both stay 0 without a window. On a high-DPI display the result can exceed the window's size:
    // 1280 x 720 at scale 2 gives 2560 x 1440.
    width = height = 0;
    if (shell.window) SDL_GL_GetDrawableSize(shell.window, &width, &height);
}

}  // namespace engine

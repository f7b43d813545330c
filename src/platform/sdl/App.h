#pragma once

#include <functional>
#include <string>

union SDL_Event;
struct SDL_Window;

namespace engine {

// The desktop shell: one SDL2 window with an OpenGL 3.3 core context (through libepoxy), and the
// frame loop that feeds it to the world. Runs the same under SDL's offscreen video driver.
class App {
public:
    struct Options {
        std::string title = "Korvane";
        int width = 1280;
        int height = 720;
    };

    // Opens the window; false (with an error in the log) when no window or context can be made.
    static bool Open(const Options& options);
    // Runs frames until the window is closed (or Quit is called), paced by a FramePacer: vsync
    // where the display honours it, else capped at the display's refresh rate, sleeping
    // between frames. Returns the exit status.
    static int Run();
    // Hands the SDL events waiting in the queue to the event handlers, then runs the frame
    // start: how every frame of Run begins. A caller that steps the world's frames itself (a
    // test that pushes SDL events) installs it as the world's input step.
    static void PumpEvents();
    // Asks the loop to end after the current frame.
    static void Quit();
    static void Close();

    // Every SDL event of a frame passes through these, before the world's frame runs.
    using EventHandler = std::function<void(const SDL_Event&)>;
    static void AddEventHandler(EventHandler handler);
    // What a frame draws; until the renderer sets one, the window is cleared to a dark colour.
    // It returns whether it drew a new picture: a frame that drew none is not presented, and
    // the window keeps showing the last one.
    static void SetDraw(std::function<bool()> draw);
    // Runs once per frame after the frame's events were handed out (input takes them in here).
    static void SetFrameStart(std::function<void()> frameStart);

    static SDL_Window* Window();
    static void DrawableSize(int& width, int& height);
    static bool IsOpen();
};

}  // namespace engine

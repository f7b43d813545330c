#pragma once

namespace engine {

// Joins the drawing, input and display services to the desktop shell (App): the OpenGL
// backend, SDL events into Input, the 3D pointer events, the window size and display modes.
// Install after App::Open; Shutdown before App::Close, while the context still exists.
class SdlPlatform {
public:
    // False (with the reason in the log) when the OpenGL backend cannot be made; the window
    // then stays cleared and input still works.
    static bool Install();
    static void Shutdown();
};

}  // namespace engine

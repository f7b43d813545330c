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
    // The input part of Install alone: SDL events into Input (and the window's size changes
    // into Screen), and the frame start that takes them in and sends the 3D pointer events.
    // The events are joined once per program, however often this is called.
    static void InstallInput();
    static void Shutdown();
};

}  // namespace engine

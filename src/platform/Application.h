#pragma once

#include <string>

namespace engine {

// Program-wide requests that the desktop shell applies: the frame rate to hold (0 or less: as
// fast as the display allows), keeping the screen from dimming or sleeping, and ending the
// program after the current frame (headless runs only keep the request). Also the version text
// the program shows.
class Application {
public:
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    static bool NeverSleep();
    static void SetNeverSleep(bool on);

    static const std::string& Version();
    static void Quit();
    static bool QuitRequested();

    // Hands the memory freed since the last time back to the system (the allocator keeps it in
    // its heaps otherwise): after work that made and dropped many megabytes. Safe from any
    // thread.
    static void ReturnFreedMemory();
    // Lets every thread allocate from the main thread's heap instead of a heap of its own.
    // Threads that make data for the main thread (the sound bank's makers, the music's
    // renderer) would otherwise leave it, and what they freed, in heaps that outlive them.
    // Called first thing in main(), before any thread starts.
    static void ShareOneHeap();
};

}  // namespace engine

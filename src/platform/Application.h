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
    // its arenas otherwise, one per thread that allocated): after work that made and dropped
    // many megabytes. Safe from any thread.
    static void ReturnFreedMemory();
};

}  // namespace engine

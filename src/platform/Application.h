#pragma once

namespace engine {

// Program-wide display requests that the desktop shell applies: the frame rate to hold (0 or
// less: as fast as the display allows) and keeping the screen from dimming or sleeping.
class Application {
public:
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    static bool NeverSleep();
    static void SetNeverSleep(bool on);
};

}  // namespace engine

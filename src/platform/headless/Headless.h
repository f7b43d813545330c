#pragma once

#include <functional>

namespace engine {

// The headless backend: no window, no drawing, a clock driven by the caller. Tests step frames
// of chosen lengths; fixed steps follow from Time's accumulator as in a real run.
class Headless {
public:
    // One frame of `seconds` real time.
    static void Step(float seconds = 1.0f / 60.0f);
    // Frames of `frame` seconds until `seconds` of real time have passed.
    static void RunFor(float seconds, float frame = 1.0f / 60.0f);
    // Frames until the condition holds (checked before each frame) or `maxSeconds` passed.
    // True when the condition held.
    static bool RunUntil(const std::function<bool()>& condition, float maxSeconds,
                         float frame = 1.0f / 60.0f);
};

}  // namespace engine

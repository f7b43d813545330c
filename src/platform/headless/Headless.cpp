/*
 * Runs world frames back to back until a time or a condition is reached.
 */
#include "platform/headless/Headless.h"

#include "platform/World.h"

namespace engine {

void Headless::Step(float seconds) {
    World::Frame(seconds);
}

void Headless::RunFor(float seconds, float frame) {
    double elapsed = 0.0;
    // Only whole frames run: 1 second in 0.3 second frames takes four. The slack absorbs tiny
    // rounding shortfalls.
    while (elapsed + 1e-7 < seconds) {
        World::Frame(frame);
        elapsed += frame;
    }
}

bool Headless::RunUntil(const std::function<bool()>& condition, float maxSeconds, float frame) {
    double elapsed = 0.0;
    while (!condition()) {
        if (elapsed + 1e-7 >= maxSeconds) return false;
        World::Frame(frame);
        elapsed += frame;
    }
    return true;
}

}  // namespace engine

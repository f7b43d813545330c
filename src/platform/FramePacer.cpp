#include "platform/FramePacer.h"

#include "platform/Log.h"

#include <string>

namespace engine {
namespace {
// Presents watched before deciding whether vsync holds the swaps back.
constexpr int kWatchedPresents = 30;
}  // namespace

void FramePacer::Start(double now, double refreshRate, bool vsync) {
    period_ = 1.0 / (refreshRate > 0.0 ? refreshRate : kDefaultRate);
    displayPeriod_ = period_;
    vsync_ = vsync;
    displayVsync_ = vsync;
    frameStart_ = now;
    watched_ = 0;
    watchStart_ = now;
}

void FramePacer::SetTargetRate(double framesPerSecond) {
    const double target = framesPerSecond > 0.0 ? 1.0 / framesPerSecond : 0.0;
    if (target > displayPeriod_) {
        period_ = target;
        vsync_ = false;  // the swaps alone would run at the display's rate
    } else {
        period_ = displayPeriod_;
        vsync_ = displayVsync_;
    }
}

double FramePacer::AfterPresent(double now) {
    if (vsync_) {
        if (++watched_ < kWatchedPresents) return 0.0;
        // Swaps that came back at well over the refresh rate did not wait for the display.
        const double mean = (now - watchStart_) / watched_;
        watched_ = 0;
        watchStart_ = now;
        if (mean >= period_ * 0.5) return 0.0;
        vsync_ = false;
        displayVsync_ = false;
        Log::Info("the display does not wait for vsync; frames capped at " +
                  std::to_string(static_cast<int>(1.0 / period_ + 0.5)) + " per second");
        frameStart_ = now;
    }
    // Frame starts are kept one period apart; a frame that ran late starts anew from now
    // rather than being followed by a burst of short frames.
    const double next = frameStart_ + period_;
    if (next <= now) {
        frameStart_ = now;
        return 0.0;
    }
    frameStart_ = next;
    return next - now;
}

double FramePacer::AfterSkipped(double now) {
    if (!vsync_) return AfterPresent(now);
    // A period's sleep in place of the swap's wait, left out of the watch of the swaps: it is
    // not taken for a swap that waited.
    watchStart_ += period_;
    return period_;
}

}  // namespace engine

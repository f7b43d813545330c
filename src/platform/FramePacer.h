#pragma once

namespace engine {

// How long the frame loop waits between frames. Where the display's vertical sync holds the
// swap back, the loop runs as fast as the swaps return; elsewhere (no vsync, the request
// refused, or a driver that says yes but does not wait) frames are capped at the display's
// refresh rate (60 per second when it is unknown), and the loop sleeps the rest of each
// frame's time. The fixed steps and the clocks are not touched: the loop hands the real time
// that passed to the world as before, so only the number of frames per second changes.
class FramePacer {
public:
    static constexpr double kDefaultRate = 60.0;

    // refreshRate in frames per second (0 or less: unknown); vsync: whether the display took
    // the vsync request. now: the clock in seconds.
    void Start(double now, double refreshRate, bool vsync);

    // A frame rate to hold below the display's (0 or less: none). Below the refresh rate the
    // loop sleeps to it even where vsync holds the swaps.
    void SetTargetRate(double framesPerSecond);

    // After a frame was presented, at `now`: the seconds to sleep before the next frame.
    double AfterPresent(double now);
    // After a frame that presented nothing (its picture was the one shown): no swap held the
    // loop back, so it sleeps out the frame even where vsync would have.
    double AfterSkipped(double now);

    // Whether the swaps are taken to wait for the display (false once they were seen not to).
    bool Vsync() const { return vsync_; }
    double Period() const { return period_; }

private:
    double period_ = 1.0 / kDefaultRate;
    double displayPeriod_ = 1.0 / kDefaultRate;
    bool displayVsync_ = false;
    bool vsync_ = false;
    double frameStart_ = 0.0;  // when the frame now running was due
    // Watching whether vsync really waits: the presents of the first frames.
    int watched_ = 0;
    double watchStart_ = 0.0;
};

}  // namespace engine

#include "support/KorvaneTest.h"

#include "platform/FramePacer.h"
#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/headless/Headless.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

struct FixedStepCounter : Component {
    int steps = 0;
    void OnFixedStep() override { ++steps; }
};

// How a display and a frame behave: frames per second it reports (0 unknown), whether it took
// the vsync request, how long a swap waits for it, and how long a frame's own work takes.
struct Display {
    double refresh;
    bool vsync;
    double swapWait;
    double work;
};

struct Paced {
    int frames = 0;
    int sleeps = 0;
    double slept = 0.0;
};

// The desktop loop on a simulated clock: each frame hands the time since the last one to the
// world, works, swaps, then sleeps what the pacer asks.
Paced RunPaced(const Display& display, double seconds) {
    Paced run;
    FramePacer pacer;
    double now = 0.0, last = 0.0;
    pacer.Start(now, display.refresh, display.vsync);
    while (now < seconds) {
        Headless::Step(static_cast<float>(now - last));
        last = now;
        now += display.work + display.swapWait;
        const double wait = pacer.AfterPresent(now);
        EXPECT_GE(wait, 0.0);
        if (wait > 0.0) ++run.sleeps;
        run.slept += wait;
        now += wait;
        ++run.frames;
    }
    return run;
}

}  // namespace

class FramePacerTest : public KorvaneTest {};

TEST_F(FramePacerTest, IdleFramesSleepAndFixedStepsKeepTime) {
    struct Case {
        std::string what;
        Display display;
        int framesPerSecond;  // expected, about
        bool sleeps;
    };
    const std::vector<Case> cases = {
        {"no vsync, 60 Hz", {60, false, 0, 0.0005}, 60, true},
        {"refresh rate unknown: 60", {0, false, 0, 0.0005}, 60, true},
        {"no vsync, 144 Hz", {144, false, 0, 0.0005}, 144, true},
        {"vsync honoured", {60, true, 1.0 / 60, 0.0005}, 60, false},
        {"vsync said yes but does not wait", {60, true, 0, 0.0005}, 60, true},
        {"frames slower than the display", {60, false, 0, 0.03}, 33, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World::Clear();
        Time::ResetClock();
        auto& counter = Object::Create("counter").AddComponent<FixedStepCounter>();
        const double seconds = 10.0;
        const Paced run = RunPaced(c.display, seconds);
        // The world saw all the time that passed, so its fixed steps are the 0.02 s ones of
        // 10 s, however many frames it took.
        EXPECT_NEAR(Time::RealTime(), seconds, 0.05);
        EXPECT_NEAR(counter.steps, seconds / Time::FixedDeltaTime(), 2);
        EXPECT_NEAR(run.frames, c.framesPerSecond * seconds, c.framesPerSecond * seconds * 0.05);
        if (c.sleeps) {
            // Nearly every frame sleeps, and nearly all of the idle time is slept.
            EXPECT_GT(run.sleeps, run.frames * 9 / 10);
            EXPECT_GT(run.slept, seconds * 0.9 - run.frames * c.display.work);
        } else {
            EXPECT_EQ(run.sleeps, 0);
        }
    }
}

TEST_F(FramePacerTest, ALateFrameIsNotFollowedByABurst) {
    FramePacer pacer;
    pacer.Start(0.0, 60, false);
    EXPECT_NEAR(pacer.AfterPresent(0.001), 1.0 / 60 - 0.001, 1e-9);
    // The next frame runs 0.1 s late: no sleep, and no run of short frames to catch up.
    EXPECT_EQ(pacer.AfterPresent(0.2), 0.0);
    EXPECT_NEAR(pacer.AfterPresent(0.201), 1.0 / 60 - 0.001, 1e-9);
    EXPECT_NEAR(pacer.AfterPresent(0.201 + 1.0 / 60 - 0.001 + 0.002), 1.0 / 60 - 0.002, 1e-9);
}

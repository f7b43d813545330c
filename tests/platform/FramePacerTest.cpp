#include "support/KorvaneTest.h"

#include "platform/FramePacer.h"
#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/headless/Headless.h"

#include <functional>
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
// world, works, swaps, then sleeps what the pacer asks. A frame whose picture is the one shown
// (`still` says which) is not presented: no swap, and no wait for the display.
Paced RunPaced(const Display& display, double seconds, const std::function<bool(int)>& still = {}) {
    Paced run;
    FramePacer pacer;
    double now = 0.0, last = 0.0;
    pacer.Start(now, display.refresh, display.vsync);
    while (now < seconds) {
        Headless::Step(static_cast<float>(now - last));
        last = now;
        const bool skipped = still && still(run.frames);
        now += display.work + (skipped ? 0.0 : display.swapWait);
        const double wait = skipped ? pacer.AfterSkipped(now) : pacer.AfterPresent(now);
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

// Frames sleep what the display leaves of their time, and the fixed steps keep time however
// many frames there are. A still screen presents nothing, so no swap holds its frames back:
// they sleep at the display's rate all the same, with vsync or without, and those sleeps are
// not taken for swaps that waited (a display that says it waits for vsync and does not is
// still found out once frames are presented again).
TEST_F(FramePacerTest, IdleFramesSleepAndFixedStepsKeepTime) {
    const auto still = [](int) { return true; };
    struct Case {
        std::string what;
        Display display;
        int framesPerSecond;  // expected, about
        double sleepShare;    // of the frames, about
        std::function<bool(int)> still = {};
    };
    const std::vector<Case> cases = {
        {"no vsync, 60 Hz", {60, false, 0, 0.0005}, 60, 1.0},
        {"refresh rate unknown: 60", {0, false, 0, 0.0005}, 60, 1.0},
        {"no vsync, 144 Hz", {144, false, 0, 0.0005}, 144, 1.0},
        {"vsync honoured", {60, true, 1.0 / 60, 0.0005}, 60, 0.0},
        {"vsync said yes but does not wait", {60, true, 0, 0.0005}, 60, 1.0},
        {"frames slower than the display", {60, false, 0, 0.03}, 33, 0.0},
        {"no vsync, still", {60, false, 0, 0.0005}, 60, 1.0, still},
        {"vsync honoured, still", {60, true, 1.0 / 60, 0.0005}, 60, 1.0, still},
        {"vsync honoured, one frame in three presented",
         {60, true, 1.0 / 60, 0.0005},
         60,
         2.0 / 3.0,
         [](int f) { return f % 3 != 0; }},
        {"vsync said yes but does not wait, still for a while",
         {60, true, 0, 0.0005},
         60,
         1.0,
         [](int f) { return f < 100 || f % 2 == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World::Clear();
        Time::ResetClock();
        auto& counter = Object::Create("counter").AddComponent<FixedStepCounter>();
        const double seconds = 10.0;
        const Paced run = RunPaced(c.display, seconds, c.still);
        // The world saw all the time that passed, so its fixed steps are the 0.02 s ones of
        // 10 s, however many frames it took.
        EXPECT_NEAR(Time::RealTime(), seconds, 0.05);
        EXPECT_NEAR(counter.steps, seconds / Time::FixedDeltaTime(), 2);
        EXPECT_NEAR(run.frames, c.framesPerSecond * seconds, c.framesPerSecond * seconds * 0.05);
        EXPECT_NEAR(static_cast<double>(run.sleeps) / run.frames, c.sleepShare, 0.1);
        // Where nearly every frame sleeps, nearly all of the idle time is slept.
        if (c.sleepShare == 1.0) {
            EXPECT_GT(run.slept, seconds * 0.9 - run.frames * c.display.work);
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

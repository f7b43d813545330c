/*
 * Checks how frame time turns into fixed steps. StepCounter counts its OnFixedStep calls while a
 * test feeds in frames of chosen length, and the time scale and the cap limit what those frames
 * yield.
 */
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Time.h"
#include "support/KorvaneTest.h"

using namespace engine;

namespace {
struct StepCounter : Component {
    int fixed = 0;
    float seenDelta = 0.0f;
    void OnFixedStep() override {
        ++fixed;
        seenDelta = Time::DeltaTime();
    }
};
}  // namespace

class TimeTest : public KorvaneTest {};

TEST_F(TimeTest, FixedStepsComeFromTheAccumulator) {
    struct Case {
        float fixed;
        float frame;
        int frames;
        int steps;
    };
    // Time left over from one frame carries into the next: ten frames of 0.01 s make 0.1 s, or
    // five steps of 0.02 s, and sixty frames of 1/60 s make 1 s, or fifty steps.
    for (const Case c : {Case{0.02f, 0.02f, 10, 10}, Case{0.02f, 0.01f, 10, 5},
                         Case{0.004f, 0.016f, 5, 20}, Case{0.02f, 1.0f / 60.0f, 60, 50}}) {
        World::Clear();
        Time::ResetClock();
        Time::SetFixedDeltaTime(c.fixed);
        auto& counter = Object::Create("c").AddComponent<StepCounter>();
        Step(0.0f);  // the first frame only starts the component
        for (int i = 0; i < c.frames; ++i) Step(c.frame);
        EXPECT_EQ(counter.fixed, c.steps) << c.fixed << " " << c.frame;
        EXPECT_FLOAT_EQ(counter.seenDelta, c.fixed) << "inside a step the delta is the step";
    }
}

TEST_F(TimeTest, TimeScaleZeroStopsScaledTimeAndFixedSteps) {
    auto& counter = Object::Create("c").AddComponent<StepCounter>();
    Time::SetTimeScale(0.0f);
    const double before = Time::TimeSinceStart();
    RunFor(1.0f);
    EXPECT_EQ(counter.fixed, 0);
    EXPECT_EQ(Time::TimeSinceStart(), before);
    EXPECT_NEAR(Time::RealTime(), 1.0, 1e-3);
}

TEST_F(TimeTest, StepsPerFrameAreCapped) {
    Time::SetFixedDeltaTime(0.01f);
    Time::SetMaxFixedStepsPerFrame(5);
    auto& counter = Object::Create("c").AddComponent<StepCounter>();
    Step(0.0f);
    // One second holds 100 steps of 0.01 s, but only 5 may run in this frame.
    Step(1.0f);
    EXPECT_EQ(counter.fixed, 5);
}

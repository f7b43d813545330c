/*
 * Keeps one shared clock record that the frame loop advances and the getters read. BeginFrame adds
 * the real and scaled frame times, then TakeFixedSteps turns the scaled time into a number of
 * fixed steps. It adds the frame's delta on every call, so it must run once per frame, after
 * BeginFrame. SetInFixedStep brackets each step and switches what DeltaTime returns.
 */
#include "platform/Time.h"

#include "platform/Reset.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
struct Clock {
    float delta = 0.0f;
    float unscaledDelta = 0.0f;
    double time = 0.0;
    double realTime = 0.0;
    double sceneStart = 0.0;
    std::int64_t frame = 0;
    float timeScale = 1.0f;
    float fixedDelta = 0.02f;
    int maxSteps = 10;
    // Scaled seconds not yet spent on fixed steps, carried from frame to frame.
    double accumulator = 0.0;
    bool inFixed = false;
    std::int64_t fixedSteps = 0;
};
Clock clock;
}  // namespace

KORVANE_REGISTER_RESET(Time) {
    clock = Clock{};
}

float Time::DeltaTime() {
    return clock.inFixed ? clock.fixedDelta : clock.delta;
}
float Time::UnscaledDeltaTime() {
    return clock.unscaledDelta;
}
double Time::TimeSinceStart() {
    return clock.time;
}
double Time::RealTime() {
    return clock.realTime;
}
double Time::TimeSinceSceneLoad() {
    return clock.time - clock.sceneStart;
}
std::int64_t Time::FrameCount() {
    return clock.frame;
}
bool Time::InFixedStep() {
    return clock.inFixed;
}
std::int64_t Time::FixedStepCount() {
    return clock.fixedSteps;
}
float Time::TimeScale() {
    return clock.timeScale;
}
void Time::SetTimeScale(float scale) {
    clock.timeScale = std::max(0.0f, scale);
}
float Time::FixedDeltaTime() {
    return clock.fixedDelta;
}
void Time::SetFixedDeltaTime(float seconds) {
    // The floor keeps the step above zero, which the loop and the fmod in TakeFixedSteps rely on.
    clock.fixedDelta = std::max(0.0001f, seconds);
}
int Time::MaxFixedStepsPerFrame() {
    return clock.maxSteps;
}
void Time::SetMaxFixedStepsPerFrame(int steps) {
    clock.maxSteps = std::max(1, steps);
}

void Time::BeginFrame(float realDelta) {
    realDelta = std::max(0.0f, realDelta);
    clock.frame += 1;
    clock.unscaledDelta = realDelta;
    // A scale set during a frame takes effect at the next BeginFrame.
    clock.delta = realDelta * clock.timeScale;
    clock.time += clock.delta;
    clock.realTime += realDelta;
}

// With a step of 0.02, a frame of 0.05 gives 2 steps and carries about 0.01; one of 0.5 stops at
// the default cap of 10, and the whole steps left over are dropped.
int Time::TakeFixedSteps() {
    clock.accumulator += clock.delta;
    const double step = clock.fixedDelta;
    int steps = 0;
    // A tiny tolerance so that frames exactly as long as the step are not lost to rounding.
    while (clock.accumulator + 1e-9 >= step && steps < clock.maxSteps) {
        clock.accumulator -= step;
        ++steps;
    }
    // Past the cap the game slows down rather than trying to catch up forever.
    if (steps == clock.maxSteps) clock.accumulator = std::fmod(clock.accumulator, step);
    // The tolerance can let a step overdraw slightly, leaving a tiny negative remainder.
    clock.accumulator = std::max(0.0, clock.accumulator);
    return steps;
}

void Time::SetInFixedStep(bool inStep) {
    // Counts only the change from outside to inside, so a repeated true adds nothing.
    if (inStep && !clock.inFixed) ++clock.fixedSteps;
    clock.inFixed = inStep;
}
void Time::SceneLoaded() {
    clock.sceneStart = clock.time;
}
void Time::ResetClock() {
    clock = Clock{};
}

}  // namespace engine

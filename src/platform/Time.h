#pragma once

#include <cstdint>

namespace engine {

// The frame clocks. Scaled time follows the time scale (0 stops scaled time, fixed steps and
// scaled waits); real time does not. Inside a fixed step DeltaTime() is the fixed step length.
class Time {
public:
    static float DeltaTime();            // scaled frame time, or the fixed step inside a fixed step
    static float UnscaledDeltaTime();    // real frame time
    static double TimeSinceStart();      // scaled seconds since start
    static double RealTime();            // real seconds since program start
    static double TimeSinceSceneLoad();  // scaled seconds since the current scene loaded
    static std::int64_t FrameCount();
    static bool InFixedStep();
    // How many fixed steps have begun since start.
    static std::int64_t FixedStepCount();

    static float TimeScale();
    static void SetTimeScale(float scale);

    // The fixed step length in seconds (default 0.02) and the most steps one frame may run.
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static int MaxFixedStepsPerFrame();
    static void SetMaxFixedStepsPerFrame(int steps);

    // Driven by the engine's frame loop.
    static void BeginFrame(float realDelta);
    static int TakeFixedSteps();  // how many fixed steps this frame runs, from the accumulator
    static void SetInFixedStep(bool inStep);
    static void SceneLoaded();
    static void ResetClock();
};

}  // namespace engine

#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

#include <cstdint>

namespace Korvane {

// The campaign clock, the only scheduler of campaign time. Game minutes pass on the fixed
// simulation step while the clock runs, no battle is on and the campaign is not over: every
// fifth minute runs the campaign's five-minute tick, every sixtieth its hourly step, after which
// onNewHourE is raised. One clock component sits in the game scene; the counters are class-wide
// so that the save code and the screens read them directly.
class TimeControl : public engine::Component {
public:
    // Events for the screens, raised synchronously where the screen must learn the change.
    // Raised when the clock is paused or resumed.
    static engine::Event<> onPauseChangedE;

    using NewHourHandler = engine::Event<>::Handler;

    // Class-wide clock state; a campaign starts paused.
    static engine::Event<> onNewHourE;
    static bool pause;
    static std::int32_t totalMin;  // game minutes since the campaign began
    static std::int32_t min;       // 0 to 59
    static std::int32_t hour;      // 0 to 23
    static std::int32_t day;       // from 1
    static float stepDuration;     // real seconds of fixed step that make one game minute
    static engine::Ref<TimeControl> instance;

    // Pause. Each change refreshes the top panel's pause button; TogglePause ignores its flag.
    static bool IsPaused();
    static void PauseGame();
    static void ResumeGame();
    static void TogglePause(bool slowDown);
    // The frame time while the clock runs, 0 while it is paused: the star map's movement scale.
    static float GetDeltaScale();

    // Counters. The setters serve the loader and keep each counter in its range.
    static std::int32_t GetTotalMin();
    static void SetTotalMin(std::int32_t value);
    static std::int32_t GetMin();
    static void SetMin(std::int32_t value);
    static std::int32_t GetHour();
    static void SetHour(std::int32_t value);
    static std::int32_t GetDay();
    static void SetDay(std::int32_t value);

    // A new campaign: day 1, 00:00, no minutes counted, paused.
    static void NewGame();
    // One game minute (increaseTotal counts it in totalMin) and one game hour at once (addMin
    // adds its 60 minutes to totalMin; the minute of the hour stays).
    static void StepMinute(bool increaseTotal);
    static void StepHour(bool addMin);
    // Ends after `hours` game hours' worth of frame time during which the clock was not paused
    // (0.6 s a game hour); 0 or less ends at once, without waiting a frame.
    static engine::Routine WaitForHours(float hours);

    void OnCreate() override;
    void OnFixedStep() override;

    // The countdown to the next game minute; starts at 1 in each scene, not saved.
    float duration = 1.0f;
};

}  // namespace Korvane

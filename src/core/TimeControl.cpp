/*
 * Turns fixed simulation steps into game minutes and carries them into hours and days. OnFixedStep
 * counts down to a minute, StepMinute advances it and, on the sixtieth, calls StepHour, which runs
 * the hourly step before raising the event. The pause flag holds back OnFixedStep, GetDeltaScale
 * and WaitForHours alike, and the pause methods raise onPauseChangedE after writing it.
 */
#include "core/TimeControl.h"

#include "core/MainControl.h"

#include "platform/Log.h"
#include "platform/Reset.h"
#include "platform/Time.h"

#include <algorithm>
#include <string>

namespace Korvane {

engine::Event<> TimeControl::onNewHourE;
bool TimeControl::pause = true;
std::int32_t TimeControl::totalMin = 0;
std::int32_t TimeControl::min = 0;
std::int32_t TimeControl::hour = 0;
std::int32_t TimeControl::day = 1;
float TimeControl::stepDuration = 0.005f;
engine::Ref<TimeControl> TimeControl::instance;

engine::Event<> TimeControl::onPauseChangedE;

KORVANE_REGISTER_RESET(TimeControl) {
    TimeControl::onNewHourE.Clear();
    TimeControl::onPauseChangedE.Clear();
    TimeControl::pause = true;
    TimeControl::totalMin = 0;
    TimeControl::min = 0;
    TimeControl::hour = 0;
    TimeControl::day = 1;
    TimeControl::stepDuration = 0.005f;
    TimeControl::instance = {};
}

namespace {
// Saved counters are outside input: out-of-range values are pulled into range with a warning.
std::int32_t InRange(const char* name, std::int32_t value, std::int32_t lo, std::int32_t hi) {
    // An hour of 30 is logged and becomes 23; a day of 0 becomes 1.
    if (value >= lo && value <= hi) return value;
    const std::int32_t fixed = std::clamp(value, lo, hi);
    engine::Log::Warning(std::string("clock: ") + name + " " + std::to_string(value) +
                         " is out of range, using " + std::to_string(fixed));
    return fixed;
}
constexpr std::int32_t kMaxInt = 2147483647;
}  // namespace

// ---- Pause ----------------------------------------------------------------------------------

bool TimeControl::IsPaused() {
    return pause;
}

void TimeControl::PauseGame() {
    pause = true;
    onPauseChangedE.Raise();
}

void TimeControl::ResumeGame() {
    pause = false;
    onPauseChangedE.Raise();
}

void TimeControl::TogglePause(bool /*slowDown*/) {
    pause = !pause;
    onPauseChangedE.Raise();
}

float TimeControl::GetDeltaScale() {
    return pause ? 0.0f : engine::Time::DeltaTime();
}

// ---- Counters -------------------------------------------------------------------------------

std::int32_t TimeControl::GetTotalMin() {
    return totalMin;
}
void TimeControl::SetTotalMin(std::int32_t value) {
    totalMin = InRange("total minutes", value, 0, kMaxInt);
}
std::int32_t TimeControl::GetMin() {
    return min;
}
void TimeControl::SetMin(std::int32_t value) {
    min = InRange("minute", value, 0, 59);
}
std::int32_t TimeControl::GetHour() {
    return hour;
}
void TimeControl::SetHour(std::int32_t value) {
    hour = InRange("hour", value, 0, 23);
}
std::int32_t TimeControl::GetDay() {
    return day;
}
void TimeControl::SetDay(std::int32_t value) {
    day = InRange("day", value, 1, kMaxInt);
}

void TimeControl::NewGame() {
    totalMin = 0;
    min = 0;
    hour = 0;
    day = 1;
    // Comes after the counters so that pause handlers read day 1, 00:00.
    PauseGame();
}

// ---- Advancing ------------------------------------------------------------------------------

void TimeControl::StepMinute(bool increaseTotal) {
    if (increaseTotal) totalMin += 1;
    min += 1;
    // Minute 60 counts as a fifth minute, so the tick runs twelve times an hour, never at 0.
    if (min % 5 == 0) MainControl::NewMinuteQ();
    // The tick above has already run with min at 60 and the old hour; only now does the clock roll
    // over.
    if (min >= 60) {
        min = 0;
        // The minutes were already counted singly where increaseTotal asked for it; true would add
        // 60 more.
        StepHour(false);
    }
}

void TimeControl::StepHour(bool addMin) {
    if (addMin) totalMin += 60;
    hour += 1;
    // One hour after day 1, 23:00 comes day 2, 00:00.
    if (hour > 23) {
        hour = 0;
        day += 1;
    }
    // The hourly step sees the new hour and day; the event follows even when the step has just
    // ended the campaign.
    MainControl::NewHour();
    onNewHourE.Raise();
}

engine::Routine TimeControl::WaitForHours(float hours) {
    // One hour is 120 units of stepDuration: at 0.005 s each, 2 hours make 240 units, or 1.2 s of
    // unpaused frames.
    float countdown = hours * 120.0f;
    while (countdown > 0.0f) {
        // A paused frame takes nothing off but still yields below, so the wait resumes where it
        // stopped.
        if (!pause) countdown -= engine::Time::DeltaTime() / stepDuration;
        co_await engine::NextFrame{};
    }
}

// ---- Component ------------------------------------------------------------------------------

void TimeControl::OnCreate() {
    instance = this;
}

void TimeControl::OnFixedStep() {
    if (MainControl::IsGameOver()) {
        // The check keeps the pause event from being raised again on every step after the campaign
        // has ended.
        if (!pause) PauseGame();
        return;
    }
    if (pause || MainControl::IsInBattle()) return;

    // The fixed step's length sets the campaign's pace: one minute per step of 5 ms or more.
    duration -= engine::Time::FixedDeltaTime() / stepDuration;
    // Time beyond the minute is dropped: a 20 ms step takes off 4, leaving -3, and still yields
    // one minute. With 2 ms steps, 0.4 each, the third step completes it.
    if (duration <= 0.0f) {
        duration = 1.0f;
        StepMinute(true);
    }
}

}  // namespace Korvane

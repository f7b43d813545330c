/*
 * Checks the campaign clock: when minutes, hours and days pass, what they set off, how pausing
 * works and how long a wait in game hours lasts. Minutes come from fixed steps while the clock
 * runs, or from direct calls to StepMinute; sixty of them make an hour and raise onNewHourE. Waits
 * count frame time instead, so their tests use Step and RunFor. The counters and the battle and
 * game-over flags are static, so cases in a loop set or clear what they rely on.
 */
#include "core/TimeControl.h"

#include "core/CampaignFixture.h"
#include "core/KVCrewManager.h"
#include "core/MainControl.h"
#include "encounters/EncManager.h"

#include "platform/Routine.h"
#include "platform/Time.h"

#include <stdexcept>
#include <vector>

namespace Korvane {

class TimeControlTest : public CampaignTest {};

TEST_F(TimeControlTest, FixedStepLengthSetsHowOftenAMinutePasses) {
    struct Case {
        float step;
        std::vector<int> totalAfterEachStep;
    };
    // At this duration a step takes 200 times its length off a countdown of 1, and a minute passes
    // when it reaches zero or less. At 0.0025 that is 0.5 a step, so a minute every second step;
    // at 0.02 it is 4, yet still one minute. The countdown restarts at 1 without the remainder: at
    // 0.004 a carried -0.6 would give minute 2 at the third step, not the fourth.
    const std::vector<Case> cases = {
        {0.004f, {0, 1, 1, 2, 2, 3}},  // the countdown goes 1, 0.2, -0.6
        {0.005f, {1, 2, 3, 4}},       {0.02f, {1, 2, 3, 4}},
        {0.0025f, {0, 1, 1, 2}},      {0.001f, {0, 0, 0, 0, 1, 1, 1, 1, 1, 2}},
    };
    for (const Case& c : cases) {
        engine::Time::SetFixedDeltaTime(c.step);
        // NewGame sets the total to 0 and leaves the clock paused, so without ResumeGame no step
        // would count.
        TimeControl::NewGame();
        clock->duration = 1.0f;
        TimeControl::ResumeGame();
        std::vector<int> seen;
        for (std::size_t i = 0; i < c.totalAfterEachStep.size(); ++i) {
            FixedStep();
            seen.push_back(TimeControl::GetTotalMin());
        }
        EXPECT_EQ(seen, c.totalAfterEachStep) << "fixed step " << c.step;
    }
}

TEST_F(TimeControlTest, NoMinutePassesWhilePausedInBattleOrAfterTheCampaign) {
    struct Case {
        const char* what;
        bool paused, inBattle, over;
    };
    for (const Case c : {Case{"paused", true, false, false}, Case{"in battle", false, true, false},
                         Case{"campaign over", false, false, true}}) {
        TimeControl::NewGame();
        if (!c.paused) TimeControl::ResumeGame();
        MainControl::inBattle = c.inBattle;
        MainControl::gameOver = c.over;
        for (int i = 0; i < 10; ++i) FixedStep();
        EXPECT_EQ(TimeControl::GetTotalMin(), 0) << c.what;
        EXPECT_EQ(TimeControl::GetMin(), 0) << c.what;
        MainControl::inBattle = false;
        MainControl::gameOver = false;
    }
}

TEST_F(TimeControlTest, TheFiveMinuteTickRunsAtFiveToSixtyAndNeverAtZero) {
    // A long crew course shows the tick: each one takes a step off its countdown.
    SetCompany(0, 1);
    KVCrewManager::SetCrewInTrainingIdx(0);
    // Long enough to outlast the test: 120 minutes take 24 off the 1000.
    KVCrewManager::trainingDuration = 1000;
    const auto ticks = [] { return 1000 - KVCrewManager::trainingDuration; };
    int ticksAtFirstHour = -1;
    TimeControl::onNewHourE.Add([&] {
        // Recorded at the first hour only; the hour at minute 120 finds 12 here and leaves it.
        if (ticksAtFirstHour < 0) ticksAtFirstHour = ticks();
    });

    std::vector<int> tickMinutes;
    for (int minute = 1; minute <= 120; ++minute) {
        const int before = ticks();
        TimeControl::StepMinute(true);
        if (ticks() != before) tickMinutes.push_back(minute);
    }
    std::vector<int> expected;
    for (int minute = 5; minute <= 120; minute += 5) expected.push_back(minute);
    EXPECT_EQ(tickMinutes, expected) << "minute 60 ticks, the minute 0 that follows does not";
    EXPECT_EQ(ticksAtFirstHour, 12) << "the tick at minute 60 runs before the hourly step";
}

TEST_F(TimeControlTest, HourAndDayRollOverBeforeTheHourlyStep) {
    struct Case {
        int hour, day;
        int hourAfter, dayAfter;
        bool newDay;  // the hourly step granted the new-day progress
    };
    // Each case starts at minute 59, so a single StepMinute rolls the hour: 23 on day 4 becomes 0
    // on day 5, while 22 becomes 23 on the same day.
    for (const Case c :
         {Case{23, 4, 0, 5, true}, Case{22, 4, 23, 4, false}, Case{0, 1, 1, 1, false}}) {
        TimeControl::SetHour(c.hour);
        TimeControl::SetDay(c.day);
        TimeControl::SetMin(59);
        control->progress = 0.0f;
        int hourSeen = -1, daySeen = -1;
        const auto id = TimeControl::onNewHourE.Add([&] {
            hourSeen = TimeControl::GetHour();
            daySeen = TimeControl::GetDay();
        });
        TimeControl::StepMinute(true);
        // The listener refers to this pass's hourSeen and daySeen, so it has to be removed before
        // they go out of scope; the next pass would otherwise call it with dead references.
        TimeControl::onNewHourE.Remove(id);

        EXPECT_EQ(TimeControl::GetMin(), 0);
        EXPECT_EQ(hourSeen, c.hourAfter) << "from hour " << c.hour;
        EXPECT_EQ(daySeen, c.dayAfter) << "from hour " << c.hour;
        // The new-day progress (1 x 1.2 at the start of a campaign) shows that the hourly step
        // itself saw hour 0.
        EXPECT_FLOAT_EQ(control->progress, c.newDay ? 1.2f : 0.0f) << "from hour " << c.hour;
    }
}

TEST_F(TimeControlTest, StepHourCountsSixtyMinutesOnlyWhenAsked) {
    for (const bool addMin : {true, false}) {
        TimeControl::SetTotalMin(1000);
        TimeControl::SetMin(17);
        TimeControl::SetHour(3);
        // Only the running total depends on the argument: 1000 becomes 1060 or stays, while hour 3
        // becomes 4 both times.
        TimeControl::StepHour(addMin);
        EXPECT_EQ(TimeControl::GetTotalMin(), addMin ? 1060 : 1000);
        EXPECT_EQ(TimeControl::GetMin(), 17) << "the minute of the hour stays";
        EXPECT_EQ(TimeControl::GetHour(), 4);
    }
}

TEST_F(TimeControlTest, AnHourOfMinutesRaisesTheNewHourEventOnce) {
    int hours = 0;
    // Below zero the hourly roll has no chance, so the hourly step only counts the hour.
    EncManager::hourSinceLastEnc = -10;
    const int encounterHours = EncManager::hourSinceLastEnc;
    TimeControl::onNewHourE.Add([&] { ++hours; });
    TimeControl::ResumeGame();
    // One fixed step is one minute here, so 59 steps stop just short of the hour and the sixtieth
    // crosses it.
    for (int i = 0; i < 59; ++i) FixedStep();
    EXPECT_EQ(hours, 0);
    FixedStep();
    EXPECT_EQ(hours, 1);
    EXPECT_EQ(TimeControl::GetHour(), 1);
    EXPECT_EQ(TimeControl::GetTotalMin(), 60);
    EXPECT_EQ(EncManager::hourSinceLastEnc, encounterHours + 1) << "the hourly step ran once";
}

TEST_F(TimeControlTest, CountersFromASaveAreKeptInRange) {
    struct Case {
        int totalMin, min, hour, day;
        int expectTotal, expectMin, expectHour, expectDay;
    };
    for (const Case c : {Case{5000, 30, 12, 9, 5000, 30, 12, 9}, Case{-1, 75, 24, 0, 0, 59, 23, 1},
                         Case{10, -3, -1, -7, 10, 0, 0, 1}}) {
        TimeControl::SetTotalMin(c.totalMin);
        TimeControl::SetMin(c.min);
        TimeControl::SetHour(c.hour);
        TimeControl::SetDay(c.day);
        EXPECT_EQ(TimeControl::GetTotalMin(), c.expectTotal);
        EXPECT_EQ(TimeControl::GetMin(), c.expectMin);
        EXPECT_EQ(TimeControl::GetHour(), c.expectHour);
        EXPECT_EQ(TimeControl::GetDay(), c.expectDay);
    }
    // One warning for each corrected value: all four in the second case and three in the third,
    // where the total of 10 is in range. Days start at 1, so both 0 and -7 become 1.
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "out of range"), 7);
}

TEST_F(TimeControlTest, PauseChangesRefreshThePauseButton) {
    EXPECT_TRUE(PauseHighlight()) << "a new campaign starts paused";
    TimeControl::ResumeGame();
    EXPECT_FALSE(PauseHighlight());
    // The argument does not choose the state: true pauses the running clock here, but resumes a
    // paused one in the test of the ended campaign.
    TimeControl::TogglePause(true);
    EXPECT_TRUE(PauseHighlight());
    TimeControl::TogglePause(false);
    EXPECT_FALSE(PauseHighlight());
    TimeControl::PauseGame();
    EXPECT_TRUE(PauseHighlight());
}

TEST_F(TimeControlTest, DeltaScaleIsTheFrameTimeOnlyWhileTheClockRuns) {
    Step(0.05f);
    EXPECT_EQ(TimeControl::GetDeltaScale(), 0.0f);
    TimeControl::ResumeGame();
    Step(0.05f);
    EXPECT_FLOAT_EQ(TimeControl::GetDeltaScale(), 0.05f);
}

TEST_F(TimeControlTest, WaitForNoHoursEndsAtOnce) {
    for (const float hours : {0.0f, -1.0f}) {
        const engine::RoutineHandle wait =
            MainControl::RunRoutine(TimeControl::WaitForHours(hours));
        EXPECT_FALSE(wait.IsRunning()) << hours << " hours ended inside the start, without a frame";
    }
}

TEST_F(TimeControlTest, WaitForHoursCountsOnlyUnpausedFrameTime) {
    struct Case {
        float hours;
        bool inBattle;
        float seconds;  // unpaused frame time it lasts
    };
    constexpr float frame = 0.01f;
    // One game hour lasts 0.6 s, so 2 hours take 1.2 s and half an hour 0.3 s, in battle or not.
    for (const Case c :
         {Case{2.0f, false, 1.2f}, Case{2.0f, true, 1.2f}, Case{0.5f, false, 0.3f}}) {
        TimeControl::PauseGame();
        MainControl::inBattle = c.inBattle;  // battle time counts, only the pause holds the wait
        const engine::RoutineHandle wait =
            MainControl::RunRoutine(TimeControl::WaitForHours(c.hours));

        // Longer than the longest wait, so a wait that counted paused time would have ended by
        // now.
        RunFor(2.0f, frame);
        EXPECT_TRUE(wait.IsRunning()) << "a paused clock holds the wait";

        TimeControl::ResumeGame();
        RunFor(c.seconds / 2.0f, frame);
        TimeControl::PauseGame();
        RunFor(1.0f, frame);
        TimeControl::ResumeGame();
        // Counts on from the half already run and leaves the paused second out. The limit of 10 s
        // ends the loop if the wait does not.
        float unpaused = c.seconds / 2.0f;
        while (wait.IsRunning() && unpaused < 10.0f) {
            Step(frame);
            unpaused += frame;
        }
        EXPECT_NEAR(unpaused, c.seconds, frame * 1.01f) << c.hours << " hours";
        MainControl::inBattle = false;
    }
}

TEST_F(TimeControlTest, AfterTheCampaignEndsTheClockPausesItselfAndStaysStill) {
    TimeControl::ResumeGame();
    FixedStep();
    ASSERT_EQ(TimeControl::GetTotalMin(), 1);

    MainControl::GameOver(0);
    EXPECT_FALSE(TimeControl::IsPaused()) << "the clock pauses at its next step";
    FixedStep();
    EXPECT_TRUE(TimeControl::IsPaused());
    EXPECT_TRUE(PauseHighlight()) << "and shows it on the pause button";

    // Toggling sets the clock of the ended campaign running again; the steps that follow pause it
    // once more without counting a minute, so the total stays 1.
    TimeControl::TogglePause(true);
    EXPECT_FALSE(TimeControl::IsPaused()) << "the toggle still works";
    for (int i = 0; i < 10; ++i) FixedStep();
    EXPECT_EQ(TimeControl::GetTotalMin(), 1) << "but no time passes";
    EXPECT_TRUE(TimeControl::IsPaused());
}

TEST_F(TimeControlTest, AFailingHourListenerDoesNotStopTheClock) {
    TimeControl::onNewHourE.Add([] { throw std::runtime_error("listener broke"); });
    TimeControl::ResumeGame();
    // The hour at step 60 calls the failing listener once, and step 61 shows that the clock still
    // counts.
    for (int i = 0; i < 61; ++i) FixedStep();
    EXPECT_EQ(CountLog(engine::LogLevel::Error, "listener broke"), 1);
    EXPECT_EQ(TimeControl::GetTotalMin(), 61) << "the clock goes on";
}

}  // namespace Korvane

/*
 * Checks the developers' helpers: an effect tester's volley, an on-screen log, a slot-machine reel
 * and a class-wide flag. The volley and the reel are timed against simulated time, with a frame or
 * two of slack. The log tests write through the engine's log and read the label straight
 * afterwards, since messages arrive without a step. The overlay's fixture builds it under a canvas
 * and keeps plain pointers to its parts.
 */
#include "presentation/KVEffectTester.h"
#include "presentation/RuntimeLogDisplay.h"
#include "presentation/SlotMachine.h"
#include "presentation/Test.h"
#include "presentation/TestClassA.h"
#include "tactics/units/Unit.h"

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include "support/KorvaneTest.h"

#include <cmath>
#include <string>
#include <vector>

namespace Korvane {
namespace {

constexpr float kFrame = 0.02f;

using engine::Object;

class DeveloperToolsTest : public KorvaneTest {};

// The times at which the tester's shots were made.
std::vector<double> shotTimes;

TEST_F(DeveloperToolsTest, MuzzlesBeyondTheSpacingWaitAFifthOfASecond) {
    shotTimes.clear();
    Object& target = Object::Create("Target");
    auto& unit = target.AddComponent<Unit>();
    unit.HP = unit.HPFull = 100.0f;
    Object& testerObj = Object::Create("Tester");
    testerObj.SetActive(false);
    auto& tester = testerObj.AddComponent<KVEffectTester>();
    testerObj.SetActive(true);
    Step(kFrame);  // its first frame mounts weapon 0 (no mounts here: no muzzles)
    tester.unit1 = &unit;
    // The template's builder runs as each shot is made, so it notes the time of firing without the
    // shot needing any behaviour.
    tester.shootObject = {"TestShot",
                          [](Object&) { shotTimes.push_back(engine::Time::TimeSinceStart()); }};
    for (int i = 0; i < 4; ++i)
        tester.shootPointList.emplace_back(
            &Object::Create("Muzzle" + std::to_string(i)).GetTransform());
    // Two delays for four muzzles: the third has none of its own and falls back to 0.2 s.
    tester.shootSpacing = {0.1f, 0.1f};
    engine::RoutineHandle volley = tester.Volley();
    RunFor(1.0f, kFrame);
    EXPECT_FALSE(volley.IsRunning());
    ASSERT_EQ(shotTimes.size(), 4u);
    // The gap after each muzzle: its delay, or 0.2 s past the delays (a wait ends on the first
    // frame at or after its time).
    const double gaps[] = {0.1, 0.1, 0.2};
    for (std::size_t i = 1; i < 4; ++i) {
        const double gap = shotTimes[i] - shotTimes[i - 1];
        EXPECT_GE(gap, gaps[i - 1] - 1e-6) << "after muzzle " << i - 1;
        // Two frames of slack let a 0.1 s gap reach 0.14 s, still clearly apart from the 0.2 s
        // fallback.
        EXPECT_LE(gap, gaps[i - 1] + 2 * kFrame + 1e-6) << "after muzzle " << i - 1;
    }
    // The warning comes once for the whole volley, not once a shot.
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "volume has been turned off"), 1);
}

class LogOverlayTest : public KorvaneTest {
protected:
    void SetUp() override {
        KorvaneTest::SetUp();
        Object& canvas = Object::Create("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        Object& o = Object::Create("Log", &canvas.GetTransform());
        o.SetActive(false);
        o.AddComponent<engine::RectTransform>();
        label = &o.AddComponent<engine::Text>();
        overlay = &o.AddComponent<RuntimeLogDisplay>();
        // Set while the object is inactive, so the overlay has its label when it is activated.
        overlay->label = label;
        o.SetActive(true);
        Step(kFrame);
    }
    // Neither pointer owns anything: the objects belong to the scene, and both pointers are dead
    // once the overlay's object is destroyed.
    engine::Text* label = nullptr;
    RuntimeLogDisplay* overlay = nullptr;
};

TEST_F(LogOverlayTest, ErrorsShowInformationOnlyWhenOnWarningsNever) {
    struct Case {
        engine::LogLevel level;
        bool enabled;
        bool shown;
    };
    const Case cases[] = {
        {engine::LogLevel::Error, false, true},    {engine::LogLevel::Error, true, true},
        {engine::LogLevel::Info, false, false},    {engine::LogLevel::Info, true, true},
        {engine::LogLevel::Warning, false, false}, {engine::LogLevel::Warning, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.level)) + (c.enabled ? " on" : " off"));
        // The overlay keeps earlier lines, so the text is emptied to judge each message alone.
        label->SetText("");
        overlay->enableLog = c.enabled;
        engine::Log::Write(c.level, "line", "at the test");
        EXPECT_EQ(label->GetText().find("line") != std::string::npos, c.shown);
        if (c.shown) {
            const std::string name = c.level == engine::LogLevel::Error ? "Error" : "Log";
            // The format is the level's name, three spaces, the message, a newline, the trace and
            // two more newlines. Info appears under the name Log.
            EXPECT_EQ(label->GetText(), name + "   line\nat the test\n\n");
        }
    }
}

TEST_F(LogOverlayTest, AHiddenWarningRestartsTheClearingTimer) {
    engine::Log::Error("shown");
    RunFor(4.0f, kFrame);
    EXPECT_NE(label->GetText(), "");
    engine::Log::Warning("not shown");
    // The warning prints nothing yet sets the countdown back to 5 s. It comes 4 s after the error,
    // so the text lasts until about 9 s: present at 8.5, gone at 9.1.
    EXPECT_FLOAT_EQ(overlay->timer, 5.0f);
    RunFor(4.5f, kFrame);
    // With no trace, its empty line remains, hence three newlines in a row.
    EXPECT_EQ(label->GetText(), "Error   shown\n\n\n") << "still there 8.5 s after the error";
    RunFor(0.6f, kFrame);
    EXPECT_EQ(label->GetText(), "");
}

TEST_F(LogOverlayTest, TheToggleSaysSoInAnError) {
    RuntimeLogDisplay::ToggleEnableLog();
    EXPECT_TRUE(overlay->enableLog);
    // The notice is written as an error, so it shows whether or not information is switched on.
    EXPECT_EQ(label->GetText(), "Error   Log has been enabled\n\n\n");
    RuntimeLogDisplay::ToggleEnableLog();
    EXPECT_FALSE(overlay->enableLog);
    EXPECT_EQ(CountLog(engine::LogLevel::Error, "Log has been disabled"), 1);
    // Gone, the overlay neither hears the log nor answers the toggle.
    Object::DestroyNow(&overlay->GetObject());
    RuntimeLogDisplay::ToggleEnableLog();
    EXPECT_EQ(CountLog(engine::LogLevel::Error, "Log has been"), 2);
}

// A reel of seven items, 2.5 apart.
SlotMachine& Reel() {
    Object& o = Object::Create("Reel");
    o.SetActive(false);
    // The items exist before the reel is activated, since it lays out the children it finds.
    for (int k = 0; k < 7; ++k) Object::Create("Item" + std::to_string(k), &o.GetTransform());
    auto& reel = o.AddComponent<SlotMachine>();
    o.SetActive(true);
    return reel;
}

TEST_F(DeveloperToolsTest, TheReelLaysOutItsItemsAndStopsAtTheFirstWrapAfterSlowing) {
    SlotMachine& reel = Reel();
    EXPECT_EQ(reel.currentItem, 3);
    EXPECT_EQ(CountLog(engine::LogLevel::Info, "3"), 1);
    // Item 3 of the seven sits at the centre, so the heights run from 7.5 for item 0 down to -7.5
    // for item 6.
    for (int k = 0; k < 7; ++k)
        EXPECT_FLOAT_EQ(reel.itemList[static_cast<std::size_t>(k)]->LocalPosition().y,
                        2.5f * static_cast<float>(3 - k));
    reel.state = SlotMachine::_State::Running;
    RunFor(1.0f, kFrame);
    reel.state = SlotMachine::_State::Stopping;
    const double asked = engine::Time::TimeSinceStart();
    float last = reel.itemList[0]->LocalPosition().y;
    // The ten-second limit ends the loop if the reel fails to stop, so the test fails instead of
    // hanging.
    while (reel.state != SlotMachine::_State::Stop &&
           engine::Time::TimeSinceStart() - asked < 10.0) {
        Step(kFrame);
        const float now = reel.itemList[0]->LocalPosition().y;
        // Never slower than the stopping speed (a wrap jumps up by the reel's height).
        if (reel.state != SlotMachine::_State::Stop && now < last) {
            // At 10 units a second the reel drops 0.2 each frame. The frame that stops it is left
            // out, as its move may differ.
            EXPECT_NEAR(last - now, 10.0f * kFrame, 1e-3f);
        }
        last = now;
    }
    const double took = engine::Time::TimeSinceStart() - asked;
    EXPECT_GE(took, 3.6 - kFrame);
    // After 3.6 s of slowing the reel waits for the next wrap, at most one row away: 2.5 / 10 =
    // 0.25 s, so it stops by about 3.85 s.
    EXPECT_LE(took, 3.6 + 2.5 / 10.0 + kFrame);
    for (const auto& item : reel.itemList) {
        const float rows = item->LocalPosition().y / 2.5f;
        // Each height must be a whole number of rows, so the reel stops aligned and not between
        // two items.
        EXPECT_NEAR(rows, std::round(rows), 1e-4f);
    }
    const float stopped = reel.itemList[0]->LocalPosition().y;
    RunFor(1.0f, kFrame);
    EXPECT_EQ(reel.itemList[0]->LocalPosition().y, stopped);
}

TEST_F(DeveloperToolsTest, TheClassWideFlagIsSharedBetweenObjects) {
    TestClassA a, b;
    EXPECT_FALSE(b.GetFlag());
    a.Test();
    EXPECT_TRUE(b.GetFlag());
    // The flag outlives the objects, so it is cleared by hand before the component's run.
    TestClass::flag = false;
    // The qualified name is needed: inside a test body, plain Test means the test framework's base
    // class.
    Object::Create("Test").AddComponent<Korvane::Test>();
    Step();
    EXPECT_EQ(CountLog(engine::LogLevel::Info, "True"), 1);
}

}  // namespace
}  // namespace Korvane

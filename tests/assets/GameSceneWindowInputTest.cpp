// The game scene of a new campaign played with the mouse as the real window gets it: SDL events
// pushed into the backend's queue, taken in by the shell's event pump, the scene stepped frame
// by frame. Every click comes both ways a player's clicks come: pressed and released within one
// frame (a scripted click, a touchpad's tap) and held over a few frames.
#include "assets/GameSceneBuilder.h"
#include "core/HUBHangerView.h"
#include "core/MainControl.h"
#include "core/TimeControl.h"
#include "encounters/ENode.h"
#include "starmap/SMControl.h"
#include "starmap/SMLocation.h"
#include "ui/campaign/UIEncounter.h"
#include "ui/campaign/UIStarmap.h"
#include "ui/campaign/UITopPanel.h"
#include "ui/campaign/UITutorial.h"
#include "ui/framework/UIMain.h"
#include "ui/frontend/UIGameOver.h"
#include "ui/hub/UIHUB.h"
#include "ui/hub/UIHUBHanger.h"

#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include "support/KorvaneTest.h"
#include "support/PushedInput.h"
#include "support/ScreenPoint.h"

namespace Korvane {
namespace {

using testing::PushedInput;

constexpr float kFrame = 1.0f / 60.0f;

using Korvane_UI::UIEncounter;
using Korvane_UI::UIGameOver;
using Korvane_UI::UIHUB;
using Korvane_UI::UIStarmap;
using Korvane_UI::UITopPanel;
using Korvane_UI::UITutorial;

class GameSceneWindowInputTest : public KorvaneTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        KorvaneTest::SetUp();
        if (!PushedInput::Install()) GTEST_SKIP() << "no window";
        engine::Time::SetFixedDeltaTime(0.02f);
        MainControl::startNewGame = true;
        GameSceneBuilder::Build();
        ASSERT_TRUE(RunUntil([] { return SMControl::GetLocationCount() > 0; }, 5.0f, kFrame));
    }
    // The click of this run's kind at a point: within one frame, or held over three frames.
    void ClickAt(glm::vec2 at) {
        if (GetParam()) {
            PushedInput::Click(at);
            Step(kFrame);
        } else {
            PushedInput::Move(at);
            Step(kFrame);
            PushedInput::Button(at, true);
            Step(kFrame);
            Step(kFrame);
            PushedInput::Button(at, false);
        }
        Step(kFrame);
    }
    void Click(const engine::Object& obj) { ClickAt(Korvane::testing::ScreenCentre(obj)); }
    int Destinations() const { return CountLog(engine::LogLevel::Info, "destination set"); }

    // The opening briefing through its buttons, then the tutorial chain through its close
    // button: the star map stands with its bar, as a newcomer first sees it.
    void ReadTheOpening() {
        ASSERT_TRUE(RunUntil([] { return UIEncounter::IsShowing(); }, 3.0f, kFrame));
        for (int i = 0; i < 12 && UIEncounter::IsShowing(); ++i) {
            Click(*UIEncounter::instance->buttonChoiceList[0].rootObj);
            RunFor(0.3f, kFrame);
        }
        ASSERT_FALSE(UIEncounter::IsShowing());
        ASSERT_TRUE(RunUntil([] { return UITutorial::IsShowing(); }, 4.0f, kFrame));
        for (int i = 0; i < 6 && UITutorial::IsShowing(); ++i) {
            Click(*UITutorial::instance->buttonClose.rootObj);
            RunFor(0.3f, kFrame);
        }
        ASSERT_FALSE(UITutorial::IsShowing());
        ASSERT_TRUE(UIStarmap::IsOn());
    }
    // Where a location shows on the screen.
    static glm::vec2 OnScreen(const SMLocation& loc) {
        const glm::vec3 p = SMControl::GetCamera()->WorldToScreenPoint(loc.GetPos());
        return {p.x, p.y};
    }
    // A location other than the one the ship stands at, off the interface.
    static SMLocation* FreeLocation() {
        for (std::int32_t i = 0; i < SMControl::GetLocationCount(); ++i) {
            SMLocation* loc = SMControl::GetLocation(i);
            const glm::vec2 at = OnScreen(*loc);
            if (loc != SMControl::GetCurrentSMObject() && at.x > 40 && at.x < 1240 && at.y > 150 &&
                at.y < 560 && !engine::EventSystem::RaycastTopmost(at))
                return loc;
        }
        return nullptr;
    }
};

// A click on the interface belongs to the interface: the briefing's choices, the tutorial's
// close button, the clock's pause button, the bar's Back and the hub's tabs (with the crew
// board's tutorial page) set no course, while a click on the open map does.
TEST_P(GameSceneWindowInputTest, AClickOnAWindowNeverSetsTheShipsCourse) {
    ReadTheOpening();
    EXPECT_EQ(Destinations(), 0) << "the briefing and the tutorial pages";
    Click(*UITopPanel::instance->buttonPause.rootObj);
    Click(*UITopPanel::instance->buttonPause.rootObj);
    EXPECT_EQ(Destinations(), 0) << "the clock's pause button";
    Click(*UIHUB::instance->buttonCrew.rootObj);
    // The crew board's first opening brings its tutorial page, put away by its close button.
    ASSERT_TRUE(RunUntil([] { return UITutorial::IsShowing(); }, 2.0f, kFrame));
    RunFor(1.0f, kFrame);
    Click(*UITutorial::instance->buttonClose.rootObj);
    RunFor(0.3f, kFrame);
    ASSERT_FALSE(UITutorial::IsShowing());
    Click(*UIHUB::instance->buttonStarmap.rootObj);
    RunFor(0.3f, kFrame);
    EXPECT_EQ(Destinations(), 0) << "the hub's tabs";
    Click(*UIStarmap::instance->buttonBack.rootObj);
    RunFor(0.3f, kFrame);
    EXPECT_EQ(Destinations(), 0) << "the bar's Back";

    // The open map still takes the player's course.
    Click(*UIHUB::instance->buttonStarmap.rootObj);
    RunFor(0.3f, kFrame);
    ASSERT_TRUE(UIStarmap::IsOn());
    SMLocation* target = FreeLocation();
    ASSERT_NE(target, nullptr);
    ClickAt(OnScreen(*target));
    EXPECT_EQ(Destinations(), 1);
    EXPECT_EQ(SMControl::GetDestT(), &target->GetTransform());
}

// The ship arrives at a location under a running clock, and the clock stops there; a double
// click on the clock's pause button (paused, then running, then paused again) leaves it paused.
TEST_P(GameSceneWindowInputTest, ArrivalPausesTheClockAndTheBarsButtonsKeepItPaused) {
    ReadTheOpening();
    SMLocation* target = FreeLocation();
    ASSERT_NE(target, nullptr);
    ClickAt(OnScreen(*target));
    Click(*UITopPanel::instance->buttonPause.rootObj);
    ASSERT_FALSE(TimeControl::IsPaused()) << "the clock runs";
    ASSERT_TRUE(RunUntil([] { return SMControl::GetInstance()->reached; }, 60.0f, kFrame));
    EXPECT_TRUE(TimeControl::IsPaused()) << "arrival pauses the clock";
    EXPECT_EQ(SMControl::GetCurrentSMObject(), target);
    const int destinations = Destinations();
    const glm::vec2 pause =
        Korvane::testing::ScreenCentre(*UITopPanel::instance->buttonPause.rootObj);
    PushedInput::Click(pause);
    Step(kFrame);
    Step(kFrame);
    PushedInput::Click(pause);
    Step(kFrame);
    Step(kFrame);
    RunFor(0.5f, kFrame);
    EXPECT_TRUE(TimeControl::IsPaused());
    EXPECT_EQ(Destinations(), destinations);
    EXPECT_EQ(SMControl::GetCurrentSMObject(), target) << "the ship stays at the location";
}

// The bar's Back shows the hub's tabs over the map and closes the bar; the Star Map tab opens
// the bar again, and the map takes the player's course once more.
TEST_P(GameSceneWindowInputTest, TheStarMapTabBringsTheBarBackAfterBack) {
    ReadTheOpening();
    Click(*UIStarmap::instance->buttonBack.rootObj);
    RunFor(0.5f, kFrame);
    ASSERT_FALSE(UIStarmap::IsOn()) << "Back closes the bar";
    Click(*UIHUB::instance->buttonStarmap.rootObj);
    RunFor(0.5f, kFrame);
    EXPECT_TRUE(UIStarmap::IsOn());
    SMLocation* target = FreeLocation();
    ASSERT_NE(target, nullptr);
    ClickAt(OnScreen(*target));
    EXPECT_EQ(SMControl::GetDestT(), &target->GetTransform());
    EXPECT_EQ(CountLog(engine::LogLevel::Info, "starmap is disabled"), 0);
}

// A campaign lost to its supplies: the Game Over box's Restart does nothing (it is meant to),
// and neither it nor Main Menu sends the ship anywhere under the box.
TEST_P(GameSceneWindowInputTest, GameOversButtonsSetNoCourse) {
    ReadTheOpening();
    MainControl::GameOver(0);
    ASSERT_TRUE(UIGameOver::instance);
    RunFor(0.5f, kFrame);
    ASSERT_TRUE(UIGameOver::instance->GetObject().ActiveInHierarchy());
    Click(*UIGameOver::instance->buttonRestart.rootObj);
    RunFor(0.5f, kFrame);
    EXPECT_TRUE(UIGameOver::instance->GetObject().ActiveInHierarchy()) << "Restart does nothing";
    EXPECT_TRUE(MainControl::IsGameOver());
    Click(*UIGameOver::instance->buttonMenu.rootObj);
    EXPECT_EQ(Destinations(), 0);
}

// A page that comes over a battle's preparation (one launched just before the battle was
// chosen) clears the screens as every page does; once it is read the launch hangar stands again
// with its Launch, or the battle could never be launched.
TEST_P(GameSceneWindowInputTest, APageOverABattlesPreparationLeavesTheLaunchHangar) {
    ReadTheOpening();
    Korvane_UI::UIMain::OnBattle();
    RunFor(0.5f, kFrame);
    ASSERT_TRUE(MainControl::IsInBattle());
    ASSERT_TRUE(HUBHangerView::IsShowing());
    MainControl::LaunchEncounter(
        std::make_shared<ENode>("A late message over the launch.", nullptr, 0, false, false));
    ASSERT_TRUE(RunUntil([] { return UIEncounter::IsShowing(); }, 3.0f, kFrame));
    EXPECT_FALSE(HUBHangerView::IsShowing()) << "the page clears the screens under it";
    for (int i = 0; i < 6 && UIEncounter::IsShowing(); ++i) {
        Click(*UIEncounter::instance->buttonChoiceList[0].rootObj);
        RunFor(0.3f, kFrame);
    }
    ASSERT_FALSE(UIEncounter::IsShowing());
    RunFor(0.5f, kFrame);
    EXPECT_TRUE(MainControl::IsInBattle());
    EXPECT_FALSE(MainControl::IsBattleStarted());
    EXPECT_TRUE(HUBHangerView::IsShowing());
    const Korvane_UI::UIButton& launch = Korvane_UI::UIHUBHanger::instance->buttonLaunch;
    EXPECT_TRUE(launch.rootObj && launch.rootObj->ActiveInHierarchy()) << "no Launch to press";
}

INSTANTIATE_TEST_SUITE_P(Clicks, GameSceneWindowInputTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "WithinOneFrame" : "HeldOverFrames";
                         });

}  // namespace
}  // namespace Korvane

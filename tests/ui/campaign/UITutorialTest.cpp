/*
 * Tests the tutorial window: pages that open after a delay, pause the clock, lead on to the next
 * page when closed and are remembered in the settings. Hide does double duty, as it closes a
 * single page but moves a chain on to its next one, so the tests step through a chain by calling
 * it repeatedly. The seen flags live in static fields, loaded from the settings once per run and
 * stored under one key a page. Tests that need a fresh run therefore clear the world, reset the
 * statics, write the settings and build again, in that order.
 */
#include "ui/campaign/UITutorial.h"

#include "assets/InterfaceRoot.h"
#include "core/MainControl.h"
#include "core/TimeControl.h"
#include "ui/campaign/UIHUBHanger_Tut.h"

#include "platform/Object.h"
#include "platform/Reset.h"
#include "platform/Settings.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include "support/KorvaneTest.h"

namespace {

using Korvane_UI::UITutorial;

constexpr float kFrame = 1.0f / 30.0f;

class UITutorialTest : public KorvaneTest {
protected:
    void SetUp() override {
        KorvaneTest::SetUp();
        Build();
    }
    // Kept apart from SetUp so that a test can rebuild the scene after a reset. The clock is
    // created first, since opening a page pauses it.
    void Build() {
        engine::Object::Create("Clock").AddComponent<Korvane::TimeControl>();
        Korvane::InterfaceRoot::Build(nullptr, false);
        Step(kFrame);
        ASSERT_TRUE(UITutorial::instance);
    }
    static UITutorial& T() { return *UITutorial::instance; }
    static std::string Title() { return T().lbTitle->GetText(); }
    static std::string Button() { return T().buttonClose.label->GetText(); }
    // A window that is still fading is active but not opaque, and does not count as visible.
    static bool Visible() {
        return T().GetObject().ActiveSelf() && T().canvasGroup->Alpha() == 1.0f;
    }
};

TEST_F(UITutorialTest, TheFirstStarMapVisitChainsFourPagesAndOpensNothingAgain) {
    EXPECT_FALSE(T().GetObject().ActiveSelf()) << "closed after its first frame";
    // The clock is set running first, so the pause seen below must come from opening the page.
    Korvane::TimeControl::ResumeGame();
    UITutorial::ShowFirst(0.75f);
    EXPECT_TRUE(Korvane::TimeControl::IsPaused()) << "opening a page pauses the clock";
    RunFor(0.7f, kFrame);
    EXPECT_FALSE(Visible());
    // At 1.1 s the 0.75 s delay and the fade-in after it are both over.
    RunFor(0.4f, kFrame);
    EXPECT_TRUE(Visible());
    EXPECT_TRUE(UITutorial::IsShowingSM());
    EXPECT_TRUE(UITutorial::IsOn());
    // This local type hides the fixture's Step function for the rest of the test, so frames here
    // are run with RunFor.
    struct Step {
        const char* title;
        const char* button;
        engine::Object* side;
    };
    const Step chain[] = {{"Tutorial", "Continue", nullptr},
                          {"Resources", "Continue", T().resourceObj.Get()},
                          {"Starmap", "Continue", nullptr},
                          {"Time Control", "Close", T().timecontrolObj.Get()}};
    for (const Step& s : chain) {
        EXPECT_EQ(Title(), s.title);
        EXPECT_EQ(Button(), s.button) << s.title;
        EXPECT_EQ(T().activeSideObject.Get(), s.side) << s.title;
        if (s.side) {
            EXPECT_TRUE(s.side->ActiveSelf()) << s.title;
        }
        // The content area is the current page's height plus 15, so it has to be resized at every
        // change: a page 200 high needs 215.
        EXPECT_FLOAT_EQ(T().contentRect->Size().y, UITutorial::activeObj->Size().y + 15.0f);
        // Moves to the next page within the call, so the next pass can check it without running a
        // frame. After the fourth page it closes the window.
        UITutorial::Hide();
    }
    EXPECT_FALSE(UITutorial::IsShowing());
    RunFor(0.3f, kFrame);
    EXPECT_FALSE(T().GetObject().ActiveSelf());
    EXPECT_TRUE(Korvane::TimeControl::IsPaused()) << "the clock stays paused";
    // The same call as at the start; with the seen flags set it must open nothing even once the
    // delay has passed.
    UITutorial::ShowFirst(0.75f);
    RunFor(1.0f, kFrame);
    EXPECT_FALSE(UITutorial::IsShowing()) << "seen pages never come back";
    // Each page's key was stored when it was shown.
    for (const char* key : {"Tut_First", "Tut_Resource", "Tut_Starmap", "Tut_Time"})
        EXPECT_EQ(engine::Settings::GetInt(key, 0), 1) << key;
}

TEST_F(UITutorialTest, TheFirstHangarVisitShowsTheBayOverlayInStatusThenPowerMode) {
    UITutorial::ShowHanger(0.75f);
    RunFor(1.1f, kFrame);
    ASSERT_TRUE(Visible());
    const std::string labels[] = {"Continue", "Continue", "Close"};
    const bool overlayShown[] = {false, true, true};
    // The title stays the same for the three pages, so the button text and the overlay tell them
    // apart.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Title(), "Mech Bay") << i;
        EXPECT_EQ(Button(), labels[i]) << i;
        EXPECT_EQ(T().hangerObj->ActiveSelf(), overlayShown[i]) << i;
        // The overlay is looked up from the second page on, when it is on screen. The second page
        // shows status mode, the third power mode.
        if (i > 0) {
            auto* overlay = Korvane_UI::UIHUBHanger_Tut::instance.Get();
            ASSERT_NE(overlay, nullptr);
            EXPECT_EQ(overlay->powerObj->ActiveSelf(), i == 2) << i;
        }
        UITutorial::Hide();
    }
    EXPECT_FALSE(UITutorial::IsShowing());
}

// A page closed while it waits out its delay stays closed: its window neither fades in after
// the wait nor lies over the screens taking their clicks.
TEST_F(UITutorialTest, APageClosedDuringItsDelayNeverOpens) {
    // Closed a moment before the wait ends, while the close's fade-out still runs.
    UITutorial::ShowWorkshop(0.75f);
    // Leaves 0.15 s of the 0.75 s wait, so the delayed opening falls due shortly after the close.
    RunFor(0.6f, kFrame);
    ASSERT_TRUE(UITutorial::IsShowing());
    UITutorial::Hide();
    RunFor(1.5f, kFrame);
    EXPECT_FALSE(UITutorial::IsShowing());
    EXPECT_FALSE(T().GetObject().ActiveSelf());
    // An invisible window that still blocks raycasts would swallow clicks meant for the screens
    // beneath it.
    EXPECT_FALSE(T().canvasGroup->BlocksRaycasts());
}

TEST_F(UITutorialTest, SwitchingTutorialsOffMidChainClosesOnContinue) {
    UITutorial::ShowFirst(0.0f);
    RunFor(0.3f, kFrame);
    UITutorial::SetShowTutorial(false);
    // With tutorials on, this call would bring up the Resources page; now it must close the
    // window.
    UITutorial::Hide();
    EXPECT_FALSE(UITutorial::IsShowing());
    // A flag is true once its page has been seen, so the page that was skipped stays unseen.
    EXPECT_FALSE(UITutorial::showResource);
}

TEST_F(UITutorialTest, ResetThenSaveStoresOnlyTheHubAsSeen) {
    // Everything is marked as seen first, so that the reset has something to clear.
    UITutorial::MarkAllTutorial();
    UITutorial::ResetTutorial();
    EXPECT_EQ(CountLog(engine::LogLevel::Info, "Tutorial has been reset"), 1);
    EXPECT_EQ(engine::Settings::GetInt("Tut_Hub", -1), 0) << "the reset writes 0 everywhere";
    // Save writes the flags held in memory. The hub's reads as seen even after a reset, which
    // turns its stored 0 into 1.
    UITutorial::Save();
    for (const char* key :
         {"Tut_First", "Tut_Resource", "Tut_Starmap", "Tut_Time", "Tut_Hanger", "Tut_Crew",
          "Tut_Workshop", "Tut_MechView", "Tut_Contract", "Tut_Battle", "Tut_Collectible"})
        EXPECT_EQ(engine::Settings::GetInt(key, -1), 0) << key;
    EXPECT_EQ(engine::Settings::GetInt("Tut_Hub", -1), 1);
}

TEST_F(UITutorialTest, TheStoredSwitchAndFlagsAreReadOncePerRun) {
    struct Case {
        int stored;
        bool on;
    };
    // Only a stored 1 switches tutorials on; another non-zero value such as 2 counts as off.
    for (const Case c : {Case{1, true}, Case{0, false}, Case{2, false}}) {
        engine::World::Clear();
        engine::Reset::ResetAll();
        // The settings are written after the reset and before Build, so the new run finds them
        // when it first reads them.
        engine::Settings::SetInt("Tutorial", c.stored);
        engine::Settings::SetInt("Tut_Crew", 1);
        engine::Settings::SetInt("Tut_Hub", 0);
        Build();
        EXPECT_EQ(UITutorial::ShowTutorial(), c.on) << c.stored;
        EXPECT_TRUE(UITutorial::showCrew);
        EXPECT_TRUE(UITutorial::GetHubStatus()) << "the HUB page is never shown";
    }
}

TEST_F(UITutorialTest, LootCratesWaitOneAndAQuarterSecondsAndClosingInBattleEndsFastForward) {
    Korvane::MainControl::inBattle = true;
    // RunFor counts unscaled time. If the delay ran on scaled time, 1.25 s would pass in 0.5 s at
    // this speed and the page would be up too early.
    engine::Time::SetTimeScale(2.5f);
    UITutorial::ShowBattleCollectible(0.75f);
    // The crate page adds 0.5 s to the 0.75 s passed in, so it is still hidden at 1.2 s and fully
    // shown by 1.55 s.
    RunFor(1.2f, kFrame);
    EXPECT_FALSE(Visible());
    RunFor(0.35f, kFrame);
    EXPECT_TRUE(Visible());
    EXPECT_EQ(Title(), "Loot Crates");
    EXPECT_EQ(Button(), "Close");
    UITutorial::Hide();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    // The battle flag is static, so it is put back after use.
    Korvane::MainControl::inBattle = false;
}

}  // namespace

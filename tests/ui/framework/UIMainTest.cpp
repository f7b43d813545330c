/*
 * Checks the interface controller: its scale factor, what Escape and Space do, the pause menu with
 * its blur, the refusal message and the closing of the campaign screens. The fixture builds a
 * small game scene with a menu, a clock, a message feed and a top panel, and Key sends a press and
 * a release through the input queue with a frame after each. The battle flag, the target mode and
 * the clock are static state shared between cases, so the key tests set what they depend on before
 * a press.
 */
#include "ScreenFixture.h"

#include "core/MainControl.h"
#include "core/TimeControl.h"
#include "presentation/AudioManager.h"
#include "tactics/units/AbilityManager.h"
#include "ui/campaign/UIMessage.h"
#include "ui/campaign/UIStarmap.h"
#include "ui/campaign/UITopPanel.h"
#include "ui/framework/UIMain.h"
#include "ui/frontend/UIMenu.h"
#include "ui/hub/UIHUB.h"
#include "ui/hub/UIHUBHanger.h"
#include "ui/hub/UIHUBWorkshop.h"

#include "platform/Time.h"
#include "platform/audio/Audio.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "platform/render/BlurEffect.h"
#include "platform/render/Screen.h"
#include "platform/ui/CanvasGroup.h"

namespace {

using namespace Korvane_UI;
using Korvane::AbilityManager;
using Korvane::MainControl;
using Korvane::TimeControl;

TEST(UIMainScale, TheReferenceWidthIsFixedAtTheFirstRequest) {
    struct Case {
        int w, h;
        float refWidth;
    };
    // The expected width is 900 times the aspect ratio, but at least 1600: 2400 x 1080 gives 900 *
    // 2.222 = 2000, while 1024 x 768 would give 1200 and stays at 1600.
    const std::vector<Case> cases = {
        {1920, 1080, 1600}, {2400, 1080, 2000}, {1024, 768, 1600}, {1280, 720, 1600}};
    for (const Case& c : cases) {
        engine::Object& o = engine::Object::Create("UIMain");
        // Each case needs a new controller, because the component keeps its reference width once
        // it is set. The screen size must be in place before the first call of GetScaleFactor.
        UIMain& m = o.AddComponent<UIMain>();
        engine::Screen::SetDrawableSize(c.w, c.h);
        // The factor is reference width over screen width: 1600 / 1920 = 0.833 in the first case,
        // halved to 0.417 when the width doubles below.
        EXPECT_FLOAT_EQ(UIMain::GetScaleFactor(), c.refWidth / c.w) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(m.refWidth, c.refWidth);
        // A later change of the screen keeps the reference width; the factor follows the width.
        engine::Screen::SetDrawableSize(c.w * 2, c.h);
        EXPECT_FLOAT_EQ(UIMain::GetScaleFactor(), c.refWidth / (c.w * 2));
        engine::Object::DestroyNow(&o);
    }
}

// The keys in a game scene: a menu, the campaign clock, the top panel and the blur.
class UIMainTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        engine::Object& audio = engine::Object::Create("AudioManager");
        audio.AddComponent<Korvane::AudioManager>().warning =
            engine::AudioClip::FromSamples("warning", std::vector<float>(10, 0.5f), 1, 100);
        engine::Object& root = engine::Object::Create("Root");
        blur = &root.AddComponent<engine::BlurEffect>();
        // Starts switched off, so finding it enabled later shows that pausing did it.
        blur->SetEnabled(false);
        main = &root.AddComponent<UIMain>();
        main->uiBlurEffect = blur;
        root.AddComponent<TimeControl>();
        Panel("Menu", nullptr, {0, 0}, {400, 400}).GetObject().AddComponent<UIMenu>();
        engine::Object::Create("Feed").AddComponent<UIMessage>();
        engine::Object::Create("TopPanel").AddComponent<UITopPanel>();
        Step();
        TimeControl::ResumeGame();
    }
    void Key(engine::KeyCode key) {
        // Press and release are queued a frame apart, so the next call with the same key counts as
        // a new press.
        engine::Input::Queue(engine::InputEvent::Key(key, true));
        Step();
        engine::Input::Queue(engine::InputEvent::Key(key, false));
        Step();
    }
    UIMain* main = nullptr;
    engine::BlurEffect* blur = nullptr;
};

TEST_F(UIMainTest, EscapeFollowsItsOrderOfPrecedence) {
    struct Case {
        const char* what;
        bool inBattle, targetMode, menuOpen, subScreen;
        bool menuAfter, clockPaused, targetModeAfter;
    };
    const std::vector<Case> cases = {
        {"opens the menu and pauses the clock", false, false, false, false, true, true, false},
        {"closes the open menu, clock stays", false, false, true, false, false, false, false},
        {"does nothing over a sub-screen", false, false, true, true, true, false, false},
        {"only leaves target mode in battle", true, true, false, false, false, false, false},
        {"target mode out of battle is ignored", false, true, false, false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MainControl::inBattle = c.inBattle;
        AbilityManager::targetMode = c.targetMode;
        if (c.menuOpen) UIMenu::Show();
        UIMenu::instance->inSubScreen = c.subScreen;
        // Comes after the menu is shown, so a pause found below can only have come from the key.
        TimeControl::ResumeGame();
        Key(engine::KeyCode::Escape);
        EXPECT_EQ(UIMenu::IsShowing(), c.menuAfter);
        EXPECT_EQ(TimeControl::IsPaused(), c.clockPaused);
        EXPECT_EQ(AbilityManager::InTargetMode(), c.targetModeAfter);
        // Undoes what the case left behind. The menu has to be closed and its fade finished within
        // the half second, or the next case would start with it still showing.
        UIMenu::instance->inSubScreen = false;
        if (UIMenu::IsShowing()) UIMenu::Hide();
        RunFor(0.5f);
        MainControl::inBattle = false;
        AbilityManager::targetMode = false;
    }
}

TEST_F(UIMainTest, ThePauseMenuBlursTheViewInRealTimeAndTheResumeClearsIt) {
    UIMain::PauseGame();
    EXPECT_TRUE(blur->IsEnabled());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);  // the menu holds the game
    RunFor(0.5f);
    // The time scale is 0 during this wait, so the blur can only have grown by counting real time.
    EXPECT_FLOAT_EQ(blur->size, 2.0f);
    EXPECT_TRUE(blur->IsEnabled());
    EXPECT_TRUE(UIMenu::IsShowing());
    UIMain::ResumeGame(true);
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(blur->size, 0.0f);
    EXPECT_FALSE(blur->IsEnabled());
    EXPECT_FALSE(UIMenu::IsShowing());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(UIMainTest, SpaceTogglesTheClockOnlyOutsideBattleWithTimeControlOn) {
    struct Case {
        bool inBattle, disabled, toggles;
    };
    for (const Case& c :
         std::vector<Case>{{false, false, true}, {true, false, false}, {false, true, false}}) {
        MainControl::inBattle = c.inBattle;
        UITopPanel::SetFFButtonStatus(!c.disabled);
        TimeControl::ResumeGame();
        Key(engine::KeyCode::Space);
        EXPECT_EQ(TimeControl::IsPaused(), c.toggles) << c.inBattle << c.disabled;
    }
    MainControl::inBattle = false;
    // One message for three presses: only the first case, where the clock toggles, may get as far
    // as logging it.
    EXPECT_EQ(CountLog(engine::LogLevel::Info, "Fire from UIMain"), 1);
    // The main menu's controller reads no key.
    main->isMainMenu = true;
    // The last case left the button off. It is turned on again so that only isMainMenu can hold
    // the keys back.
    UITopPanel::SetFFButtonStatus(true);
    TimeControl::ResumeGame();
    Key(engine::KeyCode::Space);
    Key(engine::KeyCode::Escape);
    EXPECT_FALSE(TimeControl::IsPaused());
    EXPECT_FALSE(UIMenu::IsShowing());
}

TEST_F(UIMainTest, ARefusedActionIsSaidInTheFeedWithTheWarningCue) {
    // Drops earlier sounds, so that the single entry expected below is the one this action played.
    engine::Audio::ClearHistory();
    UIMain::InvalidAction("Mech bays are full");
    EXPECT_EQ(UIMessage::GetMessage(), "Mech bays are full");
    ASSERT_EQ(engine::Audio::History().size(), 1u);
    EXPECT_EQ(engine::Audio::History()[0].clip, "warning");
}

TEST_F(UIMainTest, ClearingTheScreensClosesTheCampaignScreens) {
    for (const char* name : {"Workshop", "Hangar", "Hub", "Starmap"})
        Panel(name, nullptr, {0, 0}, {100, 100});
    auto& workshop = engine::Object::Create("W").AddComponent<UIHUBWorkshop>();
    auto& hangar = engine::Object::Create("H").AddComponent<UIHUBHanger>();
    auto& hub = engine::Object::Create("U").AddComponent<UIHUB>();
    auto& bar = engine::Object::Create("S").AddComponent<UIStarmap>();
    Step();
    UIHUB::Show();
    UIHUBHanger::Show(false);
    // Half a second outlasts a quarter second fade, so the screens have settled before they are
    // cleared, and again before they are checked.
    RunFor(0.5f);
    UIMain::ClearAllScreen();
    RunFor(0.5f);
    // The workshop and the starmap were not shown by this test but are checked too: clearing must
    // leave all four closed, whether they were open or not.
    for (UIScreen* s : std::vector<UIScreen*>{&workshop, &hangar, &hub, &bar})
        EXPECT_FALSE(s->GetObject().ActiveSelf()) << s->GetObject().Name();
    EXPECT_FALSE(UIHUB::instance->canvasGroup->Interactable());
}

}  // namespace

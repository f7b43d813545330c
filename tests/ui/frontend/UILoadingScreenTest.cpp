/*
 * Tests the loading screen's timing and lifetime: how long it holds, when a key counts, what
 * releases it, and that a single copy survives scene changes. The tests start loads or battle
 * fades through the static calls and then watch IsActive, the label and the log while the clock is
 * stepped. A scene load ends only after the new scene has reported itself done; a battle fade
 * waits for its own done call or a key.
 */
#include "ui/frontend/UILoadingScreen.h"

#include "core/KVUnitManager.h"
#include "ui/frontend/SceneFlowFixture.h"
#include "ui/frontend/UIFirstLaunchNote.h"

#include "platform/Settings.h"
#include "platform/ui/CanvasGroup.h"

namespace {

using Korvane::MainControl;
using Korvane_UI::UILoadingScreen;

// Objects marked destroyed may still be listed, so they are left out; otherwise a copy that has
// just removed itself would be counted.
int LoadingScreens() {
    int n = 0;
    for (engine::Component* c : engine::World::AllComponents())
        n += dynamic_cast<UILoadingScreen*>(c) != nullptr && !c->GetObject().IsDestroyed();
    return n;
}

class UILoadingScreenTest : public SceneFlowTest {};

TEST_F(UILoadingScreenTest, AGameLoadHoldsThreeSecondsThenWaitsForAKeyAfterThePrompt) {
    OpenMenu();
    ASSERT_TRUE(UILoadingScreen::instance);
    EXPECT_FALSE(UILoadingScreen::IsActive()) << "inactive between loads";
    // Taken before the load begins, so the three seconds are measured from the call and include
    // the scene change.
    const double start = Now();
    UILoadingScreen::LoadGameScene(true);
    EXPECT_TRUE(MainControl::startNewGame);
    EXPECT_TRUE(UILoadingScreen::IsActive());
    EXPECT_EQ(Status(), "<B>Loading</B>");
    RunFor(1.5f, kFrame);
    PressKey();  // before the prompt: it does not count
    ASSERT_TRUE(RunUntil([] { return Prompting(); }, 10.0f, kFrame));
    // The bounds of 3.0 and 3.2 s show that the hold sets the time: the early key at 1.5 s did not
    // shorten it, and the scene's report came too soon to matter.
    EXPECT_GE(Now() - start, 3.0);
    EXPECT_LT(Now() - start, 3.2) << "the campaign controller reported long before";
    EXPECT_TRUE(UILoadingScreen::instance->tipObj->ActiveSelf());
    EXPECT_FALSE(UILoadingScreen::instance->loadingIconT->GetObject().ActiveSelf());
    RunFor(2.0f, kFrame);
    EXPECT_TRUE(UILoadingScreen::IsActive()) << "the prompt waits for the player";
    PressKey();
    EXPECT_TRUE(RunUntil([] { return !UILoadingScreen::IsActive(); }, 0.5f, kFrame));
    EXPECT_EQ(engine::World::CurrentSceneName(), "Korvane_GameScene");
    EXPECT_EQ(CountLog(engine::LogLevel::Info, "     done waiting for loading"), 1);
}

// Uses one screen for three loads in a row, so whatever a load leaves behind would disturb the
// next.
TEST_F(UILoadingScreenTest, EveryScenePathReachesItsReportAndReleasesTheScreen) {
    OpenMenu();
    // New game, then back to the menu: no tip, at least a second, no key.
    UILoadingScreen::LoadGameScene(true);
    ASSERT_TRUE(RunUntil([] { return Prompting(); }, 10.0f, kFrame));
    PressKey();
    ASSERT_TRUE(RunUntil([] { return !UILoadingScreen::IsActive(); }, 1.0f, kFrame));
    double start = Now();
    UILoadingScreen::LoadMenu();
    EXPECT_FALSE(UILoadingScreen::instance->tipObj->ActiveSelf());
    ASSERT_TRUE(RunUntil([] { return !UILoadingScreen::IsActive(); }, 5.0f, kFrame));
    // Measured until the screen is inactive, not until its hold ends, so the bounds lie above the
    // one second of the hold.
    EXPECT_GE(Now() - start, 1.25);
    EXPECT_LT(Now() - start, 1.6);
    EXPECT_EQ(engine::World::CurrentSceneName(), "Korvane_MenuScene");

    // A slot that holds nothing: the campaign controller sends the player back with a notice,
    // and the screen still comes down once the menu has reported.
    MainControl::loadSlotIdx = 3;
    start = Now();
    UILoadingScreen::LoadGameScene(false);
    // The notice is the sign that the empty slot was turned down; waiting for it first keeps the
    // next wait from ending before the way back has begun.
    ASSERT_TRUE(RunUntil([] { return !UILoadingScreen::notice.empty(); }, 5.0f, kFrame));
    ASSERT_TRUE(RunUntil([] { return !UILoadingScreen::IsActive(); }, 10.0f, kFrame));
    EXPECT_EQ(engine::World::CurrentSceneName(), "Korvane_MenuScene");
    EXPECT_GE(Now() - start, 3.0) << "the notice stays up as long as a tip";
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "still waits"), 0);
}

TEST_F(UILoadingScreenTest, ASceneThatNeverReportsIsNamedInTheLogOnceAndStillWaits) {
    // The builder is empty, so nothing in this scene ever reports that loading is done.
    engine::World::RegisterScene("Silent", [] {});
    OpenMenu();
    // Without this, a report left from the menu's own start could release the screen at once.
    UILoadingScreen::loadingDone = false;  // as every scene change clears it
    UILoadingScreen::Load("Silent", false, 0.5f);
    // Coarse frames of 0.1 s cover the long wait in about 160 steps.
    RunFor(16.0f, 0.1f);
    EXPECT_TRUE(UILoadingScreen::IsActive());
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "still waits for Silent"), 1);
    RunFor(5.0f, 0.1f);
    // After about 21 s there is still one warning, so it is not repeated while the wait goes on.
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "still waits for Silent"), 1);
    // Gives by hand the report the scene never makes, which shows that the screen was waiting and
    // not stuck.
    UILoadingScreen::LoadingDone();
    EXPECT_TRUE(RunUntil([] { return !UILoadingScreen::IsActive(); }, 1.0f, kFrame));
}

// Runs one battle fade per case and notes when the screen stops taking input. Done at 0.5 s hides
// it only at about 1.75 s, the delay; done at 2.5 s hides it right then. A key at 1.0 s falls
// before the delay and is lost, while one at 2.0 s hides the screen.
TEST_F(UILoadingScreenTest, TheBattleFadeEndsWithTheBattleOrAKeyAfterItsDelay) {
    struct Case {
        const char* what;
        float doneAt;  // FadeForBattleDone, or never (< 0)
        float keyAt;   // a key press, or none (< 0)
        // The expected time of the hide in seconds from the start, despite the name; negative
        // means that it must still be up when the four seconds are over.
        float hiddenBy;
    };
    const Case cases[] = {
        {"done early", 0.5f, -1.0f, 1.75f},
        {"done late", 2.5f, -1.0f, 2.5f},
        {"key before the delay", -1.0f, 1.0f, -1.0f},
        {"key after the delay", -1.0f, 2.0f, 2.0f},
    };
    OpenMenu();
    for (const Case& c : cases) {
        const double start = Now();
        UILoadingScreen::FadeForBattle();
        EXPECT_TRUE(UILoadingScreen::waitForFadeBattle) << c.what;
        bool done = false, pressed = false, shown = false;
        double hiddenAt = -1.0;
        while (Now() - start < 4.0) {
            const double t = Now() - start;
            if (!done && c.doneAt >= 0.0f && t >= c.doneAt) {
                UILoadingScreen::FadeForBattleDone();
                done = true;
            }
            // PressKey steps two frames itself, so the time noted below can lag by about 0.07 s;
            // the tolerance of 0.15 s covers that.
            if (!pressed && c.keyAt >= 0.0f && t >= c.keyAt) {
                PressKey();
                pressed = true;
            }
            // The hide begins when the screen stops taking input.
            const bool takesInput = UILoadingScreen::instance->canvasGroup->Interactable();
            // The screen may not take input yet when the fade starts, and that must not be read as
            // a hide. Only a loss of input after it was once seen counts, and only the first.
            shown |= takesInput;
            if (hiddenAt < 0.0 && shown && !takesInput) hiddenAt = t;
            Step(kFrame);
        }
        if (c.hiddenBy < 0.0f) {
            EXPECT_LT(hiddenAt, 0.0) << c.what;
            EXPECT_TRUE(UILoadingScreen::IsActive()) << c.what;
            // Releases the screen that the early key left up, so that the next case starts with an
            // inactive one.
            UILoadingScreen::FadeForBattleDone();
            RunFor(0.5f, kFrame);
        } else {
            EXPECT_NEAR(hiddenAt, c.hiddenBy, 0.15) << c.what;
        }
        EXPECT_FALSE(UILoadingScreen::IsActive()) << c.what;
    }
}

// The running load keeps the screen: the fade's flag is set, but the label and the course of the
// load stay as they were.
TEST_F(UILoadingScreenTest, ABattleFadeDuringALoadStartsNoSecondRoutine) {
    OpenMenu();
    UILoadingScreen::LoadGameScene(true);
    RunFor(0.3f, kFrame);
    UILoadingScreen::FadeForBattle();
    EXPECT_TRUE(UILoadingScreen::waitForFadeBattle);
    EXPECT_EQ(Status(), "<B>Loading</B>");
    // The scene load goes on to its prompt, as a battle fade would not.
    ASSERT_TRUE(RunUntil([] { return Prompting(); }, 10.0f, kFrame));
    EXPECT_EQ(engine::World::CurrentSceneName(), "Korvane_GameScene");
    // Ends the battle fade's request before the key, so that only the load's own prompt is left to
    // answer.
    UILoadingScreen::FadeForBattleDone();
    PressKey();
    EXPECT_TRUE(RunUntil([] { return !UILoadingScreen::IsActive(); }, 0.5f, kFrame));
}

TEST_F(UILoadingScreenTest, ASecondCopyRemovesItselfAndTheFirstFinishesItsLoad) {
    OpenMenu();
    const UILoadingScreen* first = UILoadingScreen::instance.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(LoadingScreens(), 1);
    EXPECT_EQ(UILoadingScreen::instance->tipList.size(), 25u);
    // Loading the menu again builds a second loading screen beside the persistent one.
    UILoadingScreen::LoadMenu();
    ASSERT_TRUE(RunUntil([] { return !UILoadingScreen::IsActive(); }, 5.0f, kFrame));
    EXPECT_EQ(LoadingScreens(), 1);
    // Comparing the pointers shows which of the two survived; the count alone could not tell.
    EXPECT_EQ(UILoadingScreen::instance.Get(), first);
    bool copyLeft = false;
    for (engine::Object* root : engine::World::RootObjects())
        copyLeft |= root->Name() == "Loading" && root->GetTransform().ChildCount() > 0 &&
                    !root->IsPersistent();
    EXPECT_FALSE(copyLeft) << "the copy took its whole top object with it";
}

TEST_F(UILoadingScreenTest, TheFirstLaunchNoteShowsOnTheFirstLaunchOnly) {
    // The test is only meaningful with the key absent, since its absence is what makes this a
    // first launch.
    ASSERT_FALSE(engine::Settings::HasKey("KV_FirstLaunch"));
    engine::World::LoadScene("Korvane_MenuScene");
    Step(kFrame);  // the scene is built at the end of this frame
    Step(kFrame);  // the note's first frame
    // Walks the components anew at each call, because the second menu load replaces the note and
    // old pointers would dangle.
    auto notes = [] {
        std::vector<Korvane_UI::UIFirstLaunchNote*> out;
        for (engine::Component* c : engine::World::AllComponents())
            if (auto* n = dynamic_cast<Korvane_UI::UIFirstLaunchNote*>(c)) out.push_back(n);
        return out;
    };
    ASSERT_EQ(notes().size(), 1u);
    EXPECT_TRUE(notes()[0]->GetObject().ActiveSelf());
    EXPECT_EQ(engine::Settings::GetInt("KV_FirstLaunch", 0), 1) << "written as it decides";

    UILoadingScreen::LoadMenu();
    ASSERT_TRUE(RunUntil([] { return !UILoadingScreen::IsActive(); }, 5.0f, kFrame));
    // The second menu still contains a note, but it stays inactive; its absence would not prove
    // that the setting was read.
    ASSERT_EQ(notes().size(), 1u);
    EXPECT_FALSE(notes()[0]->GetObject().ActiveSelf());
}

}  // namespace

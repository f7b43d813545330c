/*
 * Takes screenshots of the splash, the loading screen, toasts, pop-ups and tutorial pages. Each
 * test brings the interface to a chosen moment with timed steps and then saves a picture through
 * Shot. The pictures are not compared here; the assertions only make sure that the awaited state
 * was reached.
 */
#include "assets/FrontEndAssets.h"
#include "assets/GameSceneBuilder.h"
#include "assets/InterfaceRoot.h"
#include "core/HUBHangerView.h"
#include "core/KVUnitManager.h"
#include "core/MainControl.h"
#include "platform/render/RenderTest.h"
#include "ui/campaign/UIMessage.h"
#include "ui/campaign/UITutorial.h"
#include "ui/frontend/UIFirstLaunchNote.h"
#include "ui/frontend/UILoadingScreen.h"
#include "ui/frontend/UIPopUp.h"
#include "ui/frontend/UISplash.h"

#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"

namespace {

using namespace Korvane_UI;

constexpr float kFrame = 1.0f / 30.0f;

class SceneFlowRenderTest : public RenderTest {
protected:
    // Stepping draws nothing, so a picture exists only where Shot draws the frame itself.
    SceneFlowRenderTest() : RenderTest(Steps::DrawNothing) {}
    void SetUp() override {
        RenderTest::SetUp();
        // Returns without registering scenes when there is no GL; each test repeats the check and
        // skips itself.
        if (!haveGl) return;
        engine::Time::SetFixedDeltaTime(0.02f);
        Korvane::FrontEndAssets::RegisterScenes();
    }
    void Shot(const std::string& name) {
        DrawFrame();
        SaveScreenshot(name);
    }
    // A camera over an empty view, as the game scene's star map would give.
    void GameInterface() {
        // Builds the interface without the game scene, for tests that need only its windows; the
        // last step lets the new objects have their first frame.
        engine::Object& cam = engine::Object::Create("Camera");
        cam.AddComponent<engine::Camera>().backgroundColor = {0.07f, 0.09f, 0.13f, 1};
        Korvane::InterfaceRoot::Build(nullptr, false);
        Step(kFrame);
    }
};

TEST_F(SceneFlowRenderTest, SplashNoteAndLoadingScreen) {
    if (!haveGl) GTEST_SKIP();
    engine::World::LoadScene("Splash");
    Step(kFrame);
    RunFor(1.45f, kFrame);  // the caption near its full strength
    Shot("flow_splash");
    ASSERT_TRUE(RunUntil([] { return engine::World::CurrentSceneName() == "Korvane_MenuScene"; },
                         5.0f, kFrame));
    // One frame for the scene to be built and one for the note to appear. The picture comes before
    // the wait for the icons, which may take many frames.
    Step(kFrame);
    Step(kFrame);
    Shot("flow_first_launch_note");
    ASSERT_TRUE(RunUntil([] { return Korvane::KVUnitManager::IsMechIconSetup(); }, 20.0f, kFrame));

    UILoadingScreen::LoadGameScene(true);
    RunFor(1.0f, kFrame);
    Shot("flow_loading_tip");
    ASSERT_TRUE(RunUntil(
        [] {
            return UILoadingScreen::instance->label->GetText().find("press") != std::string::npos;
        },
        20.0f, kFrame));
    Step(kFrame);
    Shot("flow_loading_prompt");
}

TEST_F(SceneFlowRenderTest, ToastsPopUpsAndATutorialPage) {
    if (!haveGl) GTEST_SKIP();
    GameInterface();
    UIMessage::DisplayMessage("Auto saved");
    // One long frame, not a run of short ones. When the picture is taken the three toasts are
    // about 1.0, 0.7 and 0.4 s old, so it shows them at different ages.
    Step(0.3f);
    UIMessage::DisplayMessage("Navigation target lost", {1.0f, 0.45f, 0.35f, 1.0f});
    Step(0.3f);
    UIMessage::DisplayMessage("Saving...", {0.5f, 0.5f, 0.5f, 1.0f});
    RunFor(0.4f, kFrame);
    Shot("flow_toasts");
    RunFor(3.5f, kFrame);

    UIPopUp::Show1("The contract is complete. The payout has been credited to the company.",
                   nullptr, "Continue");
    Step(kFrame);
    Shot("flow_popup_continue");
    // Called while the first pop-up is still up, so the same window has to change from one button
    // to two.
    UIPopUp::Show2("Any unsaved progress will be lost\nAre you sure?", nullptr, nullptr, "Confirm",
                   "Cancel");
    Step(kFrame);
    Shot("flow_popup_confirm");
    UIPopUp::Hide();
    Step(kFrame);

    UITutorial::ShowFirst(0.0f);
    RunFor(0.4f, kFrame);
    Shot("flow_tutorial_first");
    // Hiding a page of the chain brings up the next one, which is why a picture of the resources
    // page follows.
    UITutorial::Hide();
    RunFor(0.1f, kFrame);
    Shot("flow_tutorial_resources");
}

TEST_F(SceneFlowRenderTest, TheMechBayPagesOverTheHangar) {
    if (!haveGl) GTEST_SKIP();
    // Set before the build, so that the scene starts a new campaign and does not look for a saved
    // one.
    Korvane::MainControl::startNewGame = true;
    Korvane::GameSceneBuilder::Build();
    RunFor(0.5f, kFrame);
    Korvane::HUBHangerView::Show();
    RunFor(0.5f, kFrame);
    UITutorial::ShowHanger(0.0f);
    RunFor(0.4f, kFrame);
    Shot("flow_mechbay_page");
    UITutorial::Hide();
    RunFor(0.1f, kFrame);
    Shot("flow_mechbay_status");
    UITutorial::Hide();
    RunFor(0.1f, kFrame);
    Shot("flow_mechbay_power");
}

}  // namespace

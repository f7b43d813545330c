/*
 * Walks the program from the splash through the menu and a new game to the end of the first
 * tutorial chain, in one test on the shared scene-flow fixture. Each stage waits for a state the
 * previous one must bring about, so the stages cannot be reordered. Scenes and pages are driven by
 * direct calls, and only the loading prompt is answered with a key.
 */
#include "ui/campaign/UITutorial.h"
#include "ui/frontend/SceneFlowFixture.h"
#include "ui/frontend/UISplash.h"

#include "core/KVUnit.h"

#include "platform/ui/Text.h"

namespace {

using Korvane_UI::UILoadingScreen;
using Korvane_UI::UITutorial;

class SceneFlowClickThroughTest : public SceneFlowTest {};

TEST_F(SceneFlowClickThroughTest, FromProgramStartToTheFirstTutorialChain) {
    engine::World::LoadScene("Splash");
    Step(kFrame);
    EXPECT_EQ(CountLog(engine::LogLevel::Info, "Set framerate to 30"), 1);
    EXPECT_EQ(CountLog(engine::LogLevel::Info, "Dont go to sleep"), 1);
    // The caption's three fades (2.1 s), then the menu scene through the splash's own load.
    RunFor(2.0f, kFrame);
    // About 2.03 s have run, just short of the 2.1 s of fades, so the splash must not count as
    // shown yet.
    EXPECT_FALSE(Korvane_UI::UISplash::shown);
    ASSERT_TRUE(RunUntil([] { return engine::World::CurrentSceneName() == "Korvane_MenuScene"; },
                         2.0f, kFrame));
    EXPECT_TRUE(Korvane_UI::UISplash::shown);
    ASSERT_TRUE(UILoadingScreen::instance) << "the menu scene holds the loading screen";
    ASSERT_TRUE(RunUntil([] { return Korvane::KVUnitManager::IsMechIconSetup(); }, 10.0f, kFrame));
    for (const auto& unit : Korvane::KVUnitManager::GetTemplateUnitList())
        EXPECT_TRUE(unit->icon) << unit->GetName() << " has its icon for the menus";

    UILoadingScreen::LoadGameScene(true);
    ASSERT_TRUE(RunUntil([] { return Prompting(); }, 10.0f, kFrame));
    PressKey();
    ASSERT_TRUE(RunUntil([] { return !UILoadingScreen::IsActive(); }, 1.0f, kFrame));
    ASSERT_TRUE(Korvane::MainControl::instance) << "the campaign runs";

    // The star-map bar opens the first page; the player reads the chain through.
    UITutorial::ShowFirst(0.75f);
    // Outlasts the 0.75 s delay given above by 0.35 s.
    RunFor(1.1f, kFrame);
    ASSERT_TRUE(UITutorial::IsShowing());
    std::vector<std::string> seen;
    // Four pages are expected but six are allowed, so an extra page shows up in the comparison and
    // a chain without end still stops.
    for (int i = 0; i < 6 && UITutorial::IsShowing(); ++i) {
        seen.push_back(UITutorial::instance->lbTitle->GetText() + " / " +
                       UITutorial::instance->buttonClose.label->GetText());
        UITutorial::instance->OnCloseButton();
        Step(kFrame);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Tutorial / Continue", "Resources / Continue",
                                              "Starmap / Continue", "Time Control / Close"}));
    EXPECT_EQ(CountLog(engine::LogLevel::Error, ""), 0);
}

}  // namespace

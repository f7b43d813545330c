// The crew prompt as the player meets it: opened by the director after its cue in the game
// scene, its choice clicked with the mouse as the real window gets it (SDL events in the
// backend's queue, the scene stepped frame by frame), and the hub then set to open on its crew
// tab.
#include "assets/GameSceneBuilder.h"
#include "core/MainControl.h"
#include "encounters/EncManager.h"
#include "retired/encounters/ENC_PromptCrewAssignment.h"
#include "starmap/SMControl.h"
#include "ui/campaign/UIEncounter.h"
#include "ui/framework/UIMain.h"
#include "ui/hub/UIHUB.h"

#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/ui/Text.h"

#include "support/KorvaneTest.h"
#include "support/PushedInput.h"
#include "support/ScreenPoint.h"

#include <memory>
#include <string>

namespace Korvane {
namespace {

using Korvane_UI::UIEncounter;
using testing::PushedInput;

constexpr float kFrame = 1.0f / 60.0f;

class CrewPromptWindowTest : public KorvaneTest {
protected:
    void SetUp() override {
        KorvaneTest::SetUp();
        if (!PushedInput::Install()) GTEST_SKIP() << "no window";
        engine::Time::SetFixedDeltaTime(0.02f);
        MainControl::startNewGame = true;
        GameSceneBuilder::Build();
        ASSERT_TRUE(RunUntil([] { return SMControl::GetLocationCount() > 0; }, 5.0f, kFrame));
        // The new campaign's briefing is put away.
        if (RunUntil([] { return UIEncounter::IsShowing(); }, 3.0f, kFrame)) UIEncounter::Hide();
        RunFor(0.5f, kFrame);
    }
    // The window's choice button with this label, once the page has typed out and shows it.
    const engine::Object* ShownChoice(const std::string& label) {
        const engine::Object* found = nullptr;
        RunUntil(
            [&] {
                const UIEncounter* w = UIEncounter::instance.Get();
                if (!w || !UIEncounter::IsShowing()) return false;
                for (const auto& b : w->buttonChoiceList)
                    if (b.rootObj && b.rootObj->ActiveInHierarchy() && b.label &&
                        b.label->GetText() == label) {
                        found = b.rootObj.Get();
                        return true;
                    }
                return false;
            },
            10.0f, kFrame);
        return found;
    }
};

TEST_F(CrewPromptWindowTest, TheClickOnTakeMeThereSetsTheHubToTheCrewTab) {
    ENC_PromptCrewAssignment prompt(5);
    EncManager::OnEncounter(prompt.GetFirstNode(""));
    ASSERT_TRUE(RunUntil([] { return UIEncounter::IsShowing(); }, 2.0f, kFrame));
    ASSERT_TRUE(Korvane_UI::UIMain::InStarMap());

    // "Later" leaves everything as it was.
    const engine::Object* later = ShownChoice("Later");
    ASSERT_NE(later, nullptr);
    PushedInput::Click(testing::ScreenCentre(*later));
    RunFor(0.5f, kFrame);
    EXPECT_FALSE(UIEncounter::IsShowing());
    EXPECT_TRUE(Korvane_UI::UIMain::InStarMap());

    EncManager::OnEncounter(prompt.GetFirstNode(""));
    const engine::Object* yes = ShownChoice("Yes, take me to crew assignment (Recommended)");
    ASSERT_NE(yes, nullptr);
    PushedInput::Move(testing::ScreenCentre(*yes));
    Step(kFrame);
    PushedInput::Button(testing::ScreenCentre(*yes), true);
    Step(kFrame);
    PushedInput::Button(testing::ScreenCentre(*yes), false);
    RunFor(0.5f, kFrame);
    EXPECT_FALSE(UIEncounter::IsShowing());
    EXPECT_EQ(Korvane_UI::UIHUB::instance->tab, Korvane_UI::UIHUB::_HUBTab::Crew);
    EXPECT_FALSE(Korvane_UI::UIMain::InStarMap());
    EXPECT_EQ(ENC_PromptCrewAssignment::count, 2);
}

}  // namespace
}  // namespace Korvane

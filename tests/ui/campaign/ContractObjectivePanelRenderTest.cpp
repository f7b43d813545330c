// The contract-objective panel at the right screen edge, driven by the pointer through the
// window's own events: at the edge it slides fully onto the screen and stays while the pointer
// rests on it, and away from it only its tab is left.
#include "assets/GameSceneBuilder.h"
#include "core/MainControl.h"
#include "platform/render/RenderTest.h"
#include "ui/battle/UIObjective.h"
#include "ui/campaign/UIEncounter.h"
#include "ui/campaign/UITutorial.h"
#include "ui/framework/UIMain.h"

#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"

#include "support/PushedInput.h"

namespace {

using Korvane::testing::PushedInput;

constexpr float kFrame = 1.0f / 30.0f;

class ContractObjectivePanelRenderTest : public RenderTest {
protected:
    ContractObjectivePanelRenderTest() : RenderTest(Steps::DrawNothing) {}
};

TEST_F(ContractObjectivePanelRenderTest, ThePanelComesFullyOutAtTheEdgeAndLeavesItsTab) {
    if (!haveGl) GTEST_SKIP() << "no OpenGL context";
    engine::Time::SetFixedDeltaTime(0.02f);
    Korvane::MainControl::startNewGame = true;
    Korvane::GameSceneBuilder::Build();
    ASSERT_TRUE(RunUntil([] { return Korvane_UI::UIEncounter::IsShowing(); }, 3.0f, kFrame));
    Korvane_UI::UIEncounter::Hide();
    Korvane_UI::UITutorial::SetShowTutorial(false);
    RunFor(0.3f, kFrame);
    ASSERT_TRUE(PushedInput::Install(false));
    const Korvane_UI::UIMain* ui = Korvane_UI::UIMain::instance.Get();
    ASSERT_NE(ui, nullptr);
    Korvane_UI::UIObjective* panel = nullptr;
    for (Korvane_UI::UIObjective* p :
         ui->GetObject().GetComponentsInChildren<Korvane_UI::UIObjective>(true))
        panel = p;
    ASSERT_NE(panel, nullptr);
    auto* rect = panel->GetObject().GetComponent<engine::RectTransform>();
    const float w = static_cast<float>(engine::Screen::Width());

    const engine::UiRect hidden = rect->ScreenBounds();
    EXPECT_LT(w - hidden.x, 0.15f * hidden.width) << "only the tab shows while it is in";

    // The pointer to the right edge, level with the panel: it slides out in 20 frames.
    const glm::vec2 edge{w - 4.0f, hidden.y + hidden.height / 2};
    PushedInput::Move(edge);
    RunFor(25 * kFrame, kFrame);
    engine::UiRect out = rect->ScreenBounds();
    EXPECT_NEAR(out.x + out.width, w, 1.5f) << "the panel's right edge is the screen's";
    // The pointer rests on the panel's text: it stays out.
    PushedInput::Move({out.x + out.width / 2, out.y + out.height / 2});
    RunFor(25 * kFrame, kFrame);
    out = rect->ScreenBounds();
    EXPECT_NEAR(out.x + out.width, w, 1.5f) << "it left while the pointer rests on it";
    DrawFrame();
    SaveScreenshot("contract_objective_out");

    PushedInput::Move({w / 2, 360.0f});
    RunFor(25 * kFrame, kFrame);
    const engine::UiRect back = rect->ScreenBounds();
    EXPECT_NEAR(back.x, hidden.x, 1.5f) << "back in, with its tab left";
}

}  // namespace

// The battle screen as the player sees it: the command bar and the selected-unit panel over a
// battle in space, on plain ground and among buildings; the unit information panel with an
// ability tooltip; the retreat question.
#include "ui/battle/BattleScreenFixture.h"
#include "ui/framework/UITooltip.h"
#include "ui/frontend/UIPopUp.h"

#include "platform/render/RenderTest.h"

#include <string>

namespace Korvane {
namespace {

using testing::Ground;

// Waits go in long frames: fewer frames to step to each picture.
constexpr float kLongFrame = 0.1f;

class BattleScreenRenderTest : public testing::BattleScreenFixture<RenderTest>,
                               public ::testing::WithParamInterface<Ground> {
public:
    // Frames that only move the scene on draw nothing on the screen (see Steps::Settle).
    BattleScreenRenderTest() : BattleScreenFixture(Steps::Settle) {}
    // The first own unit selected, a hostile tapped for the sub-unit button, an ability armed.
    void Arrange() {
        Unit* me = Mine().front();
        Primary(me->tile.Get());
        Korvane_UI::UIUnitOrder::ShowSubUnit(Theirs().front());
        RunFor(0.4f, kLongFrame);
    }
};

TEST_P(BattleScreenRenderTest, HudAndSelectedUnit) {
    if (!haveGl) GTEST_SKIP() << "no OpenGL context";
    ASSERT_TRUE(Launch(GetParam(), kLongFrame));
    Arrange();
    ASSERT_TRUE(Hud().GetObject().ActiveSelf());
    ASSERT_TRUE(Order().GetObject().ActiveSelf());
    DrawFrame();
    static const char* const kShots[] = {"battle_hud_space", "battle_hud_ground",
                                         "battle_hud_buildings"};
    SaveScreenshot(kShots[static_cast<int>(GetParam())]);
}

std::string GroundName(const ::testing::TestParamInfo<Ground>& info) {
    static const char* const kNames[] = {"Space", "Plain", "Buildings"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Environments, BattleScreenRenderTest,
                         ::testing::Values(Ground::Space, Ground::Plain, Ground::Buildings),
                         GroundName);

class BattleScreenPanelsRenderTest : public testing::BattleScreenFixture<RenderTest> {
protected:
    // Frames that only move the scene on draw nothing on the screen (see Steps::Settle).
    BattleScreenPanelsRenderTest() : BattleScreenFixture(Steps::Settle) {}
};

TEST_F(BattleScreenPanelsRenderTest, UnitInformationWithTooltipAndTheRetreatQuestion) {
    if (!haveGl) GTEST_SKIP() << "no OpenGL context";
    showTutorial = false;  // the battle's page would stand behind them
    ASSERT_TRUE(Launch(Ground::Plain, kLongFrame));
    Unit* hostile = Theirs().front();
    Korvane_UI::UIUnitInfo::Show(hostile);
    RunFor(0.3f, kLongFrame);
    engine::Input::Queue(
        engine::InputEvent::MouseMove(ScreenOf(*Info().abilityItemList[0].rootObj)));
    RunFor(0.1f, testing::kBattleFrame);
    ASSERT_TRUE(Korvane_UI::UITooltip::instance->GetObject().ActiveSelf());
    DrawFrame();
    SaveScreenshot("battle_unit_info");

    Click(Info().buttonClose);
    RunFor(0.3f, kLongFrame);
    Primary(Mine().front()->tile.Get());
    TurnControl::SetTurnCounter(6);
    Korvane_UI::UIBattleHUD::UpdateDisplay();
    Step(testing::kBattleFrame);
    Click(Hud().buttonRetreat);
    ASSERT_TRUE(Korvane_UI::UIPopUp::IsOn());
    RunFor(0.1f, testing::kBattleFrame);
    DrawFrame();
    SaveScreenshot("battle_retreat");
}

}  // namespace
}  // namespace Korvane

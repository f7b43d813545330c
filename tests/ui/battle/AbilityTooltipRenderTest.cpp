// The battle's ability buttons, pressed through the window's own events: the first press arms
// the ability and opens its description beside the bar (the buttons take presses, not hovers).
#include "ui/battle/BattleScreenFixture.h"

#include "tactics/units/KVAbility.h"

#include "platform/render/RenderTest.h"
#include "platform/ui/Text.h"

#include "support/PushedInput.h"

namespace Korvane {
namespace {

using testing::PushedInput;

constexpr float kLongFrame = 0.1f;

class AbilityTooltipRenderTest : public testing::BattleScreenFixture<RenderTest> {
protected:
    // Frames that only move the scene on draw nothing on the screen (see Steps::Settle).
    AbilityTooltipRenderTest() : BattleScreenFixture(Steps::Settle) {}
    void Click(glm::vec2 at) {
        PushedInput::ClickOverFrames(at, [this] { Step(testing::kBattleFrame); });
    }
};

TEST_F(AbilityTooltipRenderTest, PressingAnAbilityButtonShowsItsDescription) {
    if (!haveGl) GTEST_SKIP() << "no OpenGL context";
    showTutorial = false;
    ASSERT_TRUE(Launch(testing::Ground::Space, kLongFrame));
    ASSERT_TRUE(PushedInput::Install(false));
    Unit* me = Mine().front();
    Click(ScreenOf(me->tile.Get()));
    ASSERT_EQ(GameControl::GetSelectedUnit(), me);
    RunFor(0.2f, testing::kBattleFrame);
    int usable = -1;
    for (int i = 0; i < static_cast<int>(me->GetKVAbilityList().size()); ++i)
        if (const KVAbility* ab = me->GetKVAbility(i); ab && ab->IsAvailable().empty()) {
            usable = i;
            break;
        }
    ASSERT_GE(usable, 0);
    ASSERT_LT(usable, static_cast<int>(Hud().abButtonList.size()));
    ASSERT_FALSE(Hud().tooltipObj->ActiveSelf());
    Click(ScreenOf(*Hud().abButtonList[static_cast<std::size_t>(usable)].rootObj));
    RunFor(0.2f, testing::kBattleFrame);
    ASSERT_TRUE(Hud().tooltipObj->ActiveInHierarchy()) << "no description for the ability";
    EXPECT_EQ(Hud().lbAbName->GetText(), me->GetKVAbility(usable)->name);
    EXPECT_FALSE(Hud().lbAbDesp->GetText().empty());
    DrawFrame();
    SaveScreenshot("battle_ability_description");
}

}  // namespace
}  // namespace Korvane

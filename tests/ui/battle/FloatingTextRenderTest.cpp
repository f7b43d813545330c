// An attack ordered by the player's pointer, through the window's own events: the hit's damage
// number (or "Missed!") floats over the target in sight and is drawn on the screen.
#include "support/BattleDriver.h"
#include "ui/battle/BattleScreenFixture.h"
#include "ui/battle/UITextOverlay.h"

#include "platform/render/RenderTest.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

#include "support/PushedInput.h"

#include <algorithm>
#include <string>

namespace Korvane {
namespace {

using testing::PushedInput;

constexpr float kLongFrame = 0.1f;

class FloatingTextRenderTest : public testing::BattleScreenFixture<RenderTest> {
protected:
    // Frames that only move the scene on draw nothing on the screen (see Steps::Settle).
    FloatingTextRenderTest() : BattleScreenFixture(Steps::Settle) {}
    void Click(glm::vec2 at) {
        PushedInput::ClickOverFrames(at, [this] { Step(testing::kBattleFrame); });
    }
    // The carrier of a text in use, or none.
    static engine::Text* Shown() {
        const Korvane_UI::UITextOverlay* s = Korvane_UI::UITextOverlay::instance.Get();
        if (!s) return nullptr;
        for (const auto& t : s->textOverlayList)
            if (t && !t->GetText().empty() && t->GetObject().ActiveInHierarchy()) return t.Get();
        return nullptr;
    }
};

TEST_F(FloatingTextRenderTest, AnAttacksDamageNumberIsDrawnOverItsTarget) {
    if (!haveGl) GTEST_SKIP() << "no OpenGL context";
    showTutorial = false;
    ASSERT_TRUE(Launch(testing::Ground::Space, kLongFrame));
    ASSERT_TRUE(PushedInput::Install(false));
    Unit* me = Mine().front();
    Unit* target = Theirs().front();
    Click(ScreenOf(me->tile.Get()));
    ASSERT_EQ(GameControl::GetSelectedUnit(), me);
    // The hostile steps into sight two tiles from the selected mech.
    Tile* at = testing::StepIntoReach(*me, *target, 2);
    ASSERT_NE(at, nullptr);
    Step(testing::kBattleFrame);
    ASSERT_FALSE(target->IsHiddenByFog());
    const auto& attackable = GridManager::GetAttackableTileList();
    ASSERT_NE(std::find(attackable.begin(), attackable.end(), at), attackable.end());
    Click(ScreenOf(at));
    Click(ScreenOf(at));
    ASSERT_TRUE(RunUntil([] { return Shown() != nullptr; }, 10.0f, testing::kBattleFrame))
        << "no text after the attack; target hull " << target->HP << " shield " << target->SH
        << ", selected "
        << (GameControl::GetSelectedUnit() ? GameControl::GetSelectedUnit()->unitName : "none")
        << ", actions " << me->actionRemain << " hasAttacked " << me->hasAttacked;
    engine::Text* text = Shown();
    const std::string said = text->GetText();
    RunFor(0.1f, testing::kBattleFrame);
    DrawFrame();
    SaveScreenshot("battle_damage_number");
    const auto* group = text->GetObject().GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_GT(group->Alpha(), 0.9f) << said;
    // On the screen, near its target.
    const engine::UiRect r =
        text->GetObject().GetComponent<engine::RectTransform>()->ScreenBounds();
    const glm::vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
    const glm::vec2 over = ScreenOf(target->GetTransform().Position());
    EXPECT_GT(centre.x, 0.0f);
    EXPECT_LT(centre.x, 1280.0f);
    EXPECT_GT(centre.y, 0.0f);
    EXPECT_LT(centre.y, 720.0f);
    EXPECT_LT(glm::distance(centre, over), 200.0f) << said;
}

}  // namespace
}  // namespace Korvane

// The contract-objective panel of the game scene, driven by the pointer as the player moves
// it: out at the right screen edge with five pixels of hysteresis, out while the pointer rests
// on it, twenty frames from hidden to out, and its texts for an active and a finished contract.
#include "ui/battle/UIObjective.h"

#include "quests/framework/Quest.h"
#include "quests/framework/QuestManager.h"

#include "platform/Object.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include "encounters/EncounterFixture.h"

namespace Korvane {
namespace {

using Korvane_UI::UIObjective;

constexpr float kFrame = 0.02f;
constexpr float kW = 1280.0f;

class UIObjectiveTest : public EncounterTest {
protected:
    void SetUp() override {
        engine::Screen::SetDrawableSize(1280, 720);
        EncounterTest::SetUp();
        Pointer({640, 360});
        objective = engine::FindFirstOfType<UIObjective>();
        ASSERT_NE(objective, nullptr);
        ASSERT_TRUE(objective->uiObj.rectT);
    }
    // The pointer moves to a point in pixels (lower left origin); one frame passes.
    void Pointer(glm::vec2 at) {
        engine::Input::Queue(engine::InputEvent::MouseMove(at));
        Step(kFrame);
    }
    float X() const { return objective->uiObj.rectT->LocalPosition().x; }
    // Frames until the panel stops, at most `limit`.
    int Settle(int limit = 60) {
        for (int i = 1; i <= limit; ++i) {
            const float before = X();
            Step(kFrame);
            if (X() == before) return i - 1;
        }
        return limit;
    }

    UIObjective* objective = nullptr;
};

TEST_F(UIObjectiveTest, TheRightEdgeSlidesThePanelOutWithHysteresis) {
    Settle();
    ASSERT_FLOAT_EQ(X(), 345.0f) << "hidden at the start";
    EXPECT_TRUE(objective->hoverObj->ActiveSelf()) << "the hint shows while hidden";

    struct Case {
        float x;  // pointer, pixels from the left
        bool out;
    };
    const Case cases[] = {
        {kW - 21, false},  // not yet at the edge
        {kW - 20, true},   // at the edge: out
        {kW - 22, true},   // back two pixels: stays out
        {kW - 25, true},   // five pixels: still out
        {kW - 26, false},  // beyond: back in
        {kW - 22, false},  // back inside the band from the other side: stays in
        {kW - 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        Pointer({c.x, 100});
        Settle();
        EXPECT_EQ(objective->over, c.out);
        EXPECT_FLOAT_EQ(X(), c.out ? 0.0f : 345.0f);
        EXPECT_FLOAT_EQ(objective->position.x, c.out ? 0.0f : 345.0f);
    }
}

TEST_F(UIObjectiveTest, FromHiddenToOutInTwentyFrames) {
    Settle();
    ASSERT_FLOAT_EQ(X(), 345.0f);
    Pointer({kW - 5, 100});  // the first frame: the edge is seen and the panel moves
    std::vector<float> xs{X()};
    for (int i = 0; i < 25; ++i) {
        Step(kFrame);
        xs.push_back(X());
    }
    EXPECT_FLOAT_EQ(xs[0], 345.0f - 17.25f);
    EXPECT_FLOAT_EQ(xs[18], 17.25f) << "one step short after 19 frames";
    EXPECT_FLOAT_EQ(xs[19], 0.0f) << "out after 20 frames";
    EXPECT_FLOAT_EQ(xs[24], 0.0f);
    EXPECT_FALSE(objective->hoverObj->ActiveSelf());
}

TEST_F(UIObjectiveTest, APointerRestingOnThePanelKeepsItOut) {
    Pointer({kW - 2, 100});
    Settle();
    ASSERT_FLOAT_EQ(X(), 0.0f);
    const engine::UiRect b = objective->uiObj.rectT->ScreenBounds();
    Pointer({b.x + b.width / 2, b.y + b.height / 2});
    EXPECT_TRUE(objective->hovered);
    Settle();
    EXPECT_FLOAT_EQ(X(), 0.0f) << "kept out well away from the edge";
    Pointer({640, 100});
    EXPECT_FALSE(objective->hovered);
    Settle();
    EXPECT_FLOAT_EQ(X(), 345.0f);
}

TEST_F(UIObjectiveTest, TheTextsFollowTheActiveContract) {
    Step(kFrame);
    const auto quest = QuestManager::GetActiveQuest();
    ASSERT_TRUE(quest) << "a new campaign starts on the opening quest";
    ASSERT_FALSE(quest->GetObjectiveDesp().empty());
    EXPECT_EQ(objective->lbContract->GetText(), "Contract Objective:");
    EXPECT_EQ(objective->lbContractObjective->GetText(), quest->GetObjectiveDesp());
    EXPECT_EQ(objective->lbAcc->GetText(), "");

    QuestManager::questCompleted = true;
    Step(kFrame);
    EXPECT_EQ(objective->lbContract->GetText(), "No Active Contract:");
    EXPECT_EQ(objective->lbContractObjective->GetText(), "");
}

}  // namespace
}  // namespace Korvane

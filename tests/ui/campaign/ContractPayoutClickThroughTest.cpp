// A contract finished as the player lives it, with the pointer injected through the engine's
// input: the opening contract completes, its banner comes up, the payout opens and pays, the
// player clicks Continue, and then pushes the pointer to the right edge to read the objective
// panel, which now says that no contract is active.
#include "core/RscControl.h"
#include "quests/framework/QuestManager.h"
#include "starmap/SMControl.h"
#include "ui/battle/UIObjective.h"
#include "ui/campaign/UIContractBattleEndPopUp.h"
#include "ui/campaign/UIContractSummary.h"

#include "platform/Object.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "platform/render/Screen.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include "encounters/EncounterFixture.h"

namespace Korvane {
namespace {

using Korvane_UI::UIContractSummary;

constexpr float kFrame = 0.02f;

class ContractPayoutClickThroughTest : public EncounterTest {
protected:
    void SetUp() override {
        engine::Screen::SetDrawableSize(1280, 720);
        EncounterTest::SetUp();
        ASSERT_TRUE(RunUntil([] { return SMControl::GetLocationCount() > 0; }, 5.0f, kFrame));
        RunFor(1.0f, kFrame);
    }
    void MoveTo(glm::vec2 at) {
        engine::Input::Queue(engine::InputEvent::MouseMove(at));
        Step(kFrame);
    }
    // Pointer onto the element's centre, pressed and released there.
    void Click(const engine::Object& obj) {
        const engine::UiRect b = obj.GetComponent<engine::RectTransform>()->ScreenBounds();
        const glm::vec2 at{b.x + b.width / 2, b.y + b.height / 2};
        MoveTo(at);
        engine::Input::Queue(engine::InputEvent::MouseButton(0, true, at));
        Step(kFrame);
        engine::Input::Queue(engine::InputEvent::MouseButton(0, false, at));
        Step(kFrame);
    }
};

TEST_F(ContractPayoutClickThroughTest, BannerPayoutContinueAndTheObjectivePanel) {
    const std::int32_t credits = RscControl::GetCredits();
    const int saves = AutoSaves();
    QuestManager::CompleteQuest(true);
    using Korvane_UI::UIContractBattleEndPopUp;
    // The banner, once it has faded in.
    const auto bannerUp = [] {
        const UIContractBattleEndPopUp* b = UIContractBattleEndPopUp::instance.Get();
        return b && b->GetObject().ActiveSelf() && b->canvasGroup->Alpha() >= 1.0f;
    };
    ASSERT_TRUE(RunUntil(bannerUp, 3.0f, kFrame));
    const UIContractBattleEndPopUp* banner = UIContractBattleEndPopUp::instance.Get();
    ASSERT_FALSE(banner->textList.empty());
    EXPECT_EQ(banner->textList[0]->GetText(), "Contract Completed");
    EXPECT_FALSE(UIContractSummary::IsShowing()) << "the payout waits for the banner";

    ASSERT_TRUE(RunUntil([] { return UIContractSummary::IsShowing(); }, 5.0f, kFrame));
    UIContractSummary* summary = UIContractSummary::instance.Get();
    // The opening contract pays the 170 its offer named; no crew has been hired yet.
    EXPECT_EQ(summary->lbValueBase->GetText(), "170");
    const std::int32_t total = summary->totalCreditGain;
    EXPECT_GE(total, 170);
    EXPECT_EQ(summary->lbValueTotal->GetText(), std::to_string(total));
    EXPECT_EQ(RscControl::GetCredits(), credits + total) << "paid as the payout opens";
    EXPECT_GT(AutoSaves(), saves);
    RunFor(0.3f, kFrame);
    const int savesBeforeContinue = AutoSaves();

    Click(*summary->buttonContinue.rootObj);
    EXPECT_FALSE(UIContractSummary::IsShowing());
    EXPECT_EQ(AutoSaves(), savesBeforeContinue + 1);
    EXPECT_EQ(RscControl::GetCredits(), credits + total);
    RunFor(0.3f, kFrame);
    EXPECT_FALSE(summary->thisObj->ActiveSelf());

    // The objective panel, from the right screen edge.
    const auto* objective = engine::FindFirstOfType<Korvane_UI::UIObjective>();
    ASSERT_NE(objective, nullptr);
    EXPECT_FLOAT_EQ(objective->uiObj.rectT->LocalPosition().x, objective->hidingX);
    MoveTo({1279, 100});
    RunFor(0.5f, kFrame);
    EXPECT_FLOAT_EQ(objective->uiObj.rectT->LocalPosition().x, 0.0f);
    EXPECT_EQ(objective->lbContract->GetText(), "No Active Contract:");
    EXPECT_EQ(objective->lbContractObjective->GetText(), "");
    MoveTo({640, 100});
    RunFor(0.5f, kFrame);
    EXPECT_FLOAT_EQ(objective->uiObj.rectT->LocalPosition().x, objective->hidingX);
}

}  // namespace
}  // namespace Korvane

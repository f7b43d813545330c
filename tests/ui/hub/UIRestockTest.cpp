// The restock dialog of the game scene: its maxima by completed quests, its cost against the
// credits, and continuing to the jump, by handlers and by pointer.
#include "ui/hub/UIRestock.h"

#include "core/RscControl.h"
#include "quests/framework/QuestManager.h"
#include "ui/hub/EconomyScreensFixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include "support/KorvaneTest.h"

namespace Korvane {
namespace {

using Korvane_UI::UIRestock;

// Each test opens the campaign scene and works on the dialog found there. SetUp asserts that it
// exists, so the tests can use D() without checking it again.
class UIRestockTest : public EconomyScene<KorvaneTest> {
protected:
    void SetUp() override {
        KorvaneTest::SetUp();
        OpenCampaign();
        ASSERT_NE(D(), nullptr);
    }
    static UIRestock* D() { return UIRestock::instance.Get(); }
    static std::string Text(const engine::Ref<engine::Text>& t) { return t ? t->GetText() : "?"; }
    // Passes on the ids 0 to q - 1: Completed(3) gives {0, 1, 2} and Completed(0) an empty list.
    static void Completed(int q) {
        std::vector<std::int32_t> done;
        for (int i = 0; i < q; ++i) done.push_back(i);
        QuestManager::SetCompletedQuest(done);
    }
    // Opens the dialog and waits out its delay and fade.
    void Open() {
        UIRestock::Show();
        // Covers the second of delay and the fade after it, which the opening test finds finished
        // after about 1.4 seconds.
        RunFor(1.5f, kFrame);
    }
    bool JumpAsked() const { return jump->thisObj && jump->thisObj->ActiveSelf(); }
};

TEST_F(UIRestockTest, TheMaximaGrowWithTheCompletedQuests) {
    struct Case {
        int quests;
        int supplies;
        int parts;
    };
    // Supplies start at 27 and grow by 3 a quest up to 80, parts start at 100 and grow by 25 up to
    // 500. Five quests give 27 + 15 = 42 and 100 + 125 = 225; eighteen would give 81 and 550, so
    // both are capped.
    const std::vector<Case> cases = {{0, 27, 100},  {1, 30, 125},  {5, 42, 225},
                                     {16, 75, 500}, {18, 80, 500}, {24, 80, 500}};
    for (const Case& c : cases) {
        Completed(c.quests);
        UIRestock::Show();
        // One frame is enough here: the sliders and labels are set while the dialog is still
        // transparent.
        Step(kFrame);
        EXPECT_EQ(D()->sliderSupplies->MaxValue(), c.supplies) << c.quests;
        EXPECT_EQ(D()->sliderParts->MaxValue(), c.parts) << c.quests;
        EXPECT_EQ(Text(D()->lbSupplies), "0/" + std::to_string(c.supplies)) << c.quests;
        EXPECT_EQ(Text(D()->lbParts), "0/" + std::to_string(c.parts)) << c.quests;
        UIRestock::Hide();
        RunFor(0.4f, kFrame);
    }
}

TEST_F(UIRestockTest, OpeningIsUnseenForASecondThenFadesIn) {
    UIRestock::Show();
    Step(kFrame);
    EXPECT_TRUE(D()->thisObj->ActiveSelf());
    EXPECT_EQ(D()->canvasGroup->Alpha(), 0.0f);
    // With the frame above this stops just short of the full second; the next half second passes
    // it and takes in the whole fade.
    RunFor(0.9f, kFrame);
    EXPECT_EQ(D()->canvasGroup->Alpha(), 0.0f);
    RunFor(0.5f, kFrame);
    EXPECT_EQ(D()->canvasGroup->Alpha(), 1.0f);
}

TEST_F(UIRestockTest, TheCostIsSixASupplyAndThreeAPartAndContinueNeedsTheCredits) {
    Completed(3);
    struct Case {
        int supplies;
        int parts;
        int credits;
        bool enough;
    };
    // Three quests allow 36 supplies and 175 parts, so no order here is clamped. 10 supplies and
    // 20 parts cost 60 + 60 = 120: 119 credits are one short and 120 just enough. An empty order
    // is allowed with no credits at all.
    const std::vector<Case> cases = {
        {10, 20, 119, false}, {10, 20, 120, true}, {0, 0, 0, true}, {1, 0, 5, false}};
    for (const Case& c : cases) {
        // The arguments are credits, parts, supplies, in that order: 7 parts and 9 supplies.
        RscControl::ResetValue(c.credits, 7, 9);
        Open();
        D()->sliderSupplies->SetValue(static_cast<float>(c.supplies));
        D()->sliderParts->SetValue(static_cast<float>(c.parts));
        const int cost = 6 * c.supplies + 3 * c.parts;
        // No frame runs after the sliders are set, so the cost, the label and the button must
        // follow from the change of value itself.
        EXPECT_EQ(D()->cost, cost);
        EXPECT_EQ(Text(D()->lbCredits),
                  std::to_string(cost) + " / " + std::to_string(c.credits) + " credits");
        EXPECT_EQ(D()->lbCredits->Color(),
                  c.enough ? D()->colorCreditSufficient : D()->colorCreditInsufficient);
        EXPECT_EQ(D()->buttonContinue.button->Interactable(), c.enough);
        EXPECT_EQ(D()->buttonContinue.label->Tint() == glm::vec4(1.0f), c.enough)
            << "a refused Continue looks refused";
        // A jump window left over from an earlier case would let the check after Continue pass for
        // the wrong reason.
        ASSERT_FALSE(JumpAsked()) << c.credits;
        // Calling the handler directly goes past the disabled button, so the handler itself has to
        // refuse an order the credits do not cover.
        D()->OnContinueButton(nullptr, -1);
        if (c.enough) {
            EXPECT_EQ(RscControl::GetCredits(), c.credits - cost);
            EXPECT_EQ(RscControl::GetSupplies(), 9 + c.supplies);
            EXPECT_EQ(RscControl::GetParts(), 7 + c.parts);
            EXPECT_TRUE(JumpAsked());
        } else {
            EXPECT_EQ(RscControl::GetCredits(), c.credits);
            EXPECT_EQ(RscControl::GetSupplies(), 9);
            EXPECT_EQ(RscControl::GetParts(), 7);
            EXPECT_FALSE(JumpAsked());
        }
        UIRestock::Hide();
        // Closes the jump window that a paid order opened, so that the next case starts without
        // it.
        jump->_Hide(true, 0.0f);
        RunFor(0.4f, kFrame);
    }
}

TEST_F(UIRestockTest, ThePlayerDragsBothSlidersAndContinues) {
    Completed(0);
    // The dearest order with no quests, 27 supplies and 100 parts, costs 162 + 300 = 462, so the
    // drags cannot make it unaffordable.
    RscControl::ResetValue(1000, 0, 0);
    Open();
    Drag(*D()->sliderSupplies, 0.5f);
    // Where a drag lands is only bounded loosely; the exact checks below are worked out from the
    // value actually reached.
    const int s = static_cast<int>(D()->sliderSupplies->Value());
    EXPECT_GT(s, 5);
    EXPECT_LE(s, 27);
    EXPECT_EQ(Text(D()->lbSupplies), std::to_string(s) + "/27");
    Drag(*D()->sliderParts, 0.25f);
    const int p = static_cast<int>(D()->sliderParts->Value());
    EXPECT_GT(p, 10);
    EXPECT_EQ(Text(D()->lbParts), std::to_string(p) + "/100");
    EXPECT_EQ(D()->cost, 6 * s + 3 * p);
    Click(D()->buttonContinue);
    EXPECT_EQ(RscControl::GetCredits(), 1000 - 6 * s - 3 * p);
    EXPECT_EQ(RscControl::GetSupplies(), s);
    EXPECT_EQ(RscControl::GetParts(), p);
    EXPECT_TRUE(JumpAsked());
    // Continue closes the dialog on its own; no Hide is called here.
    RunFor(0.4f, kFrame);
    EXPECT_FALSE(D()->thisObj->ActiveSelf());
}

}  // namespace
}  // namespace Korvane

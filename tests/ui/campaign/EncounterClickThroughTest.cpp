// The encounter window and the cutscenes played with the player's pointer and keys, injected
// through the engine's input: a seeded salvage encounter through its pages, a choice it cannot
// afford, its rewards and its end; then a queued pair of cutscenes.
#include "core/KVItem.h"
#include "core/MainControl.h"
#include "core/RewardGenerator.h"
#include "core/RscControl.h"
#include "core/TimeControl.h"
#include "encounters/EChoice.h"
#include "encounters/ENode.h"
#include "encounters/PortraitDB.h"
#include "ui/campaign/UICutscene.h"
#include "ui/campaign/UIEncounter.h"
#include "ui/hub/UIHUB.h"

#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "platform/render/Screen.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include "encounters/EncounterFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "support/ScreenPoint.h"

namespace Korvane {
namespace {

using Korvane_UI::UICutscene;
using Korvane_UI::UIEncounter;

constexpr float kFrame = 0.02f;

class EncounterClickThroughTest : public EncounterTest {
protected:
    // The drawable size is set before the base SetUp, so whatever the base builds already meets
    // the 1280x720 screen on which the clicks land. An encounter left open by the new campaign is
    // hidden, so that the tests open their own.
    void SetUp() override {
        engine::Screen::SetDrawableSize(1280, 720);
        EncounterTest::SetUp();
        RunFor(0.2f, kFrame);
        if (UIEncounter::IsShowing()) UIEncounter::Hide();
        // The new campaign's first close saves once more (with tutorials on); done here.
        MainControl::ClearStartNewGameFlag();
        RunFor(0.3f, kFrame);
    }
    // The pointer onto the element, pressed and let go there.
    void Click(const engine::Object& obj) {
        // The centre is taken once, before the first step, so the element must hold still until
        // the release.
        const glm::vec2 at = Korvane::testing::ScreenCentre(obj);
        engine::Input::Queue(engine::InputEvent::MouseMove(at));
        Step(kFrame);
        // Move, press and release get a step each, so the input arrives over successive frames as
        // a player's would. The extra step at the end lets the click's effects show before the
        // caller checks them.
        engine::Input::Queue(engine::InputEvent::MouseButton(0, true, at));
        Step(kFrame);
        engine::Input::Queue(engine::InputEvent::MouseButton(0, false, at));
        Step(kFrame);
        Step(kFrame);
    }
    void ClickChoice(std::size_t i) { Click(*UIEncounter::instance->buttonChoiceList[i].rootObj); }
    static std::string Content() { return UIEncounter::instance->labelContent->GetText(); }
    // Hidden buttons are left out, so comparing the result with ElementsAre checks both what is
    // offered and that nothing more is.
    static std::vector<std::string> Buttons() {
        std::vector<std::string> out;
        for (const auto& b : UIEncounter::instance->buttonChoiceList)
            if (b.rootObj->ActiveSelf()) out.push_back(b.label->GetText());
        return out;
    }
};

TEST_F(EncounterClickThroughTest,
       ASalvageEncounterThroughItsPagesAChoiceItCannotAffordAndItsRewards) {
    // The seed makes the generated rewards repeatable. The first value of the reset is the
    // credits: 40, far short of the 500 asked below.
    engine::Random::InitState(4242);
    RscControl::ResetValue(40, 80, 25);
    // Made before the opening node because the callback captures it; the window must later hold
    // this very object, not an equal one.
    auto rewards = ENode::End("You haul the crates aboard.");
    rewards->showReward = true;
    auto node = std::make_shared<ENode>("A derelict freighter drifts across your path.",
                                        PortraitDB::GetLiasion(), 1, false, false);
    // A second text makes a second page, and the choices wait for the last one: the first page
    // offers only the continue button.
    node->AddText("Its hold is still sealed.");
    node->AddChoice(EChoice::Cond("Pay the salvage rights", 1, 500));
    // AddChoice returns the choice stored in the node, so a callback set through this reference is
    // the one the click runs.
    EChoice& cut = node->AddChoice(EChoice("Cut the hold open"));
    // The rewards are generated before the node is returned, so the list is filled by the time the
    // window shows the reward page.
    cut.callback = [rewards] {
        RewardGenerator::Generate(2, false, 1.0f, 1.0f, 1.0f, false, 0);
        return rewards;
    };
    const int saves = AutoSaves();
    Korvane_UI::UIHUB::Hide();

    UIEncounter::Show(node);
    RunFor(0.3f, kFrame);
    EXPECT_TRUE(UIEncounter::instance->iconR->GetObject().ActiveSelf());
    EXPECT_EQ(Content(), "A derelict freighter drifts across your path.");
    EXPECT_THAT(Buttons(), ::testing::ElementsAre("<I>- continue -</I>"));
    ClickChoice(0);
    EXPECT_EQ(Content(), "Its hold is still sealed.");
    EXPECT_THAT(Buttons(), ::testing::ElementsAre("<B>[500-credits]</B> Pay the salvage rights",
                                                  "Cut the hold open"));
    // The button that was continue a page ago is now the 500-credit choice. With 40 credits the
    // click must leave both node and credits as they were.
    ClickChoice(0);
    EXPECT_EQ(UIEncounter::GetNode(), node) << "the choice it cannot afford does nothing";
    EXPECT_EQ(RscControl::GetCredits(), 40);

    ClickChoice(1);
    ASSERT_EQ(UIEncounter::GetNode(), rewards);
    EXPECT_EQ(Content(), "You haul the crates aboard.");
    const auto& list = RewardGenerator::GetRewardItemList();
    ASSERT_FALSE(list.empty());
    EXPECT_TRUE(UIEncounter::instance->rewardObj->ActiveSelf());
    for (std::size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(UIEncounter::instance->rewardItemList[i].label->GetText(),
                  list[i].item->GetName());

    ClickChoice(0);
    EXPECT_FALSE(UIEncounter::IsShowing());
    EXPECT_EQ(AutoSaves(), saves + 1);
    EXPECT_EQ(CountLog(engine::LogLevel::Info, " - EncManager.EndEncounter()"), 1);
    EXPECT_TRUE(Korvane_UI::UIHUB::instance->canvasGroup->Interactable());
    EXPECT_TRUE(TimeControl::IsPaused());
}

TEST_F(EncounterClickThroughTest, AQueuedCutsceneFollowsByMouseKeyAndTouch) {
    // Only cutscene 7 is opened; 5 must follow by itself once 7's last page is dismissed.
    UICutscene::Show(7);
    UICutscene::Queue(5);
    const auto hint = [] { return UICutscene::instance->labelContinue->ActiveSelf(); };
    const engine::Object& screen = UICutscene::instance->GetObject();
    std::vector<std::string> pages;
    // Cutscene 7's two pages by a click and a key, then cutscene 5's two by a touch and a click.
    for (int press = 0; press < 4; ++press) {
        // The continue hint marks a page ready for input, so each press waits for it, for at most
        // 5 s.
        ASSERT_TRUE(RunUntil(hint, 5.0f, kFrame)) << "press " << press;
        // Recorded before the press, since the press turns the page.
        pages.push_back(std::to_string(UICutscene::GetShownIdx()) + ": " +
                        UICutscene::instance->label->GetText().substr(0, 10));
        if (press == 1) {
            engine::Input::Queue(engine::InputEvent::Key(engine::KeyCode::K, true));
            Step(kFrame);
            engine::Input::Queue(engine::InputEvent::Key(engine::KeyCode::K, false));
            Step(kFrame);
        } else if (press == 2) {
            // Away from the centre, where the mouse clicks, so a touch elsewhere on the screen
            // must turn the page too.
            engine::Input::Queue(engine::InputEvent::TouchDown(1, {300, 200}));
            Step(kFrame);
            engine::Input::Queue(engine::InputEvent::TouchUp(1, {300, 200}));
            Step(kFrame);
        } else {
            Click(screen);
        }
    }
    EXPECT_THAT(pages, ::testing::ElementsAre("7: Ridora did", "7: The truth ", "5: Thanks to ",
                                              "5: Neither si"));
    EXPECT_FALSE(UICutscene::IsShowing());
    EXPECT_TRUE(Korvane_UI::UIHUB::instance->canvasGroup->Interactable());
    EXPECT_TRUE(TimeControl::IsPaused());
}

}  // namespace
}  // namespace Korvane

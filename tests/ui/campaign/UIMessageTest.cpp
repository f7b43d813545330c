/*
 * Drives the message feed and the pop-up of the game scene through their static calls, then reads
 * the outcome from the live objects behind them. A message takes an idle item of the feed's pool,
 * pops in, holds and fades on unscaled time, and frees the item by deactivating its root. Messages
 * arrive by a direct call, through the battle event or through MainControl, and all three routes
 * end in the same pool. The pop-up has a one-button and a two-button form on one instance; its
 * test calls the button handlers directly and gives closing a frame before asking whether it is
 * still on.
 */
#include "ui/campaign/UIMessage.h"

#include "assets/InterfaceRoot.h"
#include "core/MainControl.h"
#include "tactics/battle/Dravik.h"
#include "ui/frontend/UIPopUp.h"

#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include "support/KorvaneTest.h"

namespace {

using Korvane_UI::UIMessage;
using Korvane_UI::UIPopUp;

constexpr float kFrame = 1.0f / 30.0f;

// The game scene's interface root, with its feed and pop-up.
class NoticesTest : public KorvaneTest {
protected:
    // The interface is built and stepped once before the singletons are checked, so the tests
    // start after the first frame's work.
    void SetUp() override {
        KorvaneTest::SetUp();
        Korvane::InterfaceRoot::Build(nullptr, false);
        Step(kFrame);
        ASSERT_TRUE(UIMessage::instance);
        ASSERT_TRUE(UIPopUp::instance);
    }
    // This is the live vector, not a copy. A message that finds no idle item makes it grow, which
    // can move its elements, so don't keep a reference to an item across DisplayMessage.
    static std::vector<Korvane_UI::UIMsgItem>& Pool() { return UIMessage::instance->msgList; }
    // An item counts as busy while its root is active; the bool adds 0 or 1.
    static int Busy() {
        int n = 0;
        for (const auto& item : Pool()) n += item.rootObj->ActiveSelf();
        return n;
    }
};

TEST_F(NoticesTest, ElevenToastsInASecondGrowThePoolAndALaterOneReusesTheFirst) {
    ASSERT_EQ(Pool().size(), 10u);
    EXPECT_EQ(Pool()[0].rootObj->Name(), "TextMessage");
    EXPECT_EQ(Pool()[9].rootObj->Name(), "TextMessage10");
    EXPECT_EQ(Busy(), 0);
    // The eleventh message comes 0.9 s after the first. A toast lasts about 3.35 s, so the ten
    // built items are still busy and the pool has to add one.
    for (int i = 0; i < 11; ++i) {
        UIMessage::DisplayMessage("Message " + std::to_string(i));
        Step(0.09f);
    }
    ASSERT_EQ(Pool().size(), 11u);
    EXPECT_EQ(Pool()[10].rootObj->Name(), "TextMessage11");
    EXPECT_EQ(Busy(), 11);
    EXPECT_EQ(Pool()[10].label->GetText(), "Message 10");
    // The newest toast stands last among its siblings.
    const engine::Transform* feed = Pool()[10].rootObj->GetTransform().Parent();
    EXPECT_EQ(feed->Child(feed->ChildCount() - 1), &Pool()[10].rootObj->GetTransform());

    // The last toast is about 0.09 s old when the loop ends, so 3.4 s more takes it to about 3.49
    // s, past its end.
    RunFor(3.4f, kFrame);
    EXPECT_EQ(Busy(), 0);
    // With the whole pool idle again, the search must start at the first item rather than go on
    // from the eleventh.
    UIMessage::DisplayMessage("Twelfth");
    EXPECT_TRUE(Pool()[0].rootObj->ActiveSelf());
    EXPECT_EQ(Pool()[0].label->GetText(), "Twelfth");
    EXPECT_EQ(Pool().size(), 11u) << "the pool never shrinks and grows only when all are busy";
}

TEST_F(NoticesTest, AToastPopsHoldsAndFadesInRealTime) {
    engine::Time::SetTimeScale(0.0f);  // a paused game does not hold the feed
    UIMessage::DisplayMessage("Saving...");
    // A copy of the item still refers to the same scene objects, and it stays valid whatever
    // happens to the vector.
    const Korvane_UI::UIMsgItem item = Pool()[0];
    RunFor(0.12f, 0.02f);
    EXPECT_FLOAT_EQ(item.canvasG->Alpha(), 1.0f);
    // The runs add up from the moment of display: 0.12 + 2.2 = 2.32 s, just short of the fade at
    // 2.35 s.
    RunFor(2.2f, 0.02f);
    EXPECT_FLOAT_EQ(item.canvasG->Alpha(), 1.0f) << "still held at 2.3 s";
    EXPECT_EQ(item.rootObj->GetTransform().LocalScale(), glm::vec3(1.0f));
    // At 2.82 s the toast is about halfway through its one-second fade, so it is dimmer but still
    // active.
    RunFor(0.5f, 0.02f);
    EXPECT_LT(item.canvasG->Alpha(), 1.0f) << "fading from 2.35 s";
    EXPECT_TRUE(item.rootObj->ActiveSelf());
    // This brings the total to 3.42 s, past the end of the fade at 3.35 s.
    RunFor(0.6f, 0.02f);
    EXPECT_FALSE(item.rootObj->ActiveSelf()) << "gone after 3.35 s";
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(NoticesTest, ColoursAndTheTwoGameMessageEvents) {
    // Read before a message has been shown, while the first item still has the colour it was built
    // with.
    const glm::vec4 templateColour = Pool()[0].img->Color();
    EXPECT_EQ(UIMessage::defaultColor, templateColour);
    struct Case {
        const char* what;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        void (*raise)();
        glm::vec4 shown;
    };
    const glm::vec4 grey{0.5f, 0.5f, 0.5f, 1.0f};
    const Case cases[] = {
        {"alpha 0",
         [] {
             // An alpha of 0 asks for the default colour. The red of 1 is there to show that the
             // other channels are then ignored.
             UIMessage::DisplayMessage("a", {1, 0, 0, 0});
         },
         templateColour},
        {"own colour",
         [] {
             UIMessage::DisplayMessage("b", {0.5f, 0.5f, 0.5f, 1});
         },
         grey},
        {"battle", [] { Korvane::Dravik::onGameMessageE.Raise(std::string("c")); }, templateColour},
        {"campaign",
         [] {
             Korvane::MainControl::DisplayMessage("d", {0.5f, 0.5f, 0.5f, 1.0f});
         },
         grey},
    };
    for (const Case& c : cases) {
        // Earlier toasts stay up, because a case runs only one frame. The check is therefore for
        // one more busy item, not for exactly one.
        const int before = Busy();
        c.raise();
        ASSERT_EQ(Busy(), before + 1) << c.what;
        const Korvane_UI::UIMsgItem* shown = nullptr;
        // Keeps the last active item. Items are taken in pool order and none expires within these
        // few frames, so that is the toast just raised.
        for (const auto& item : Pool())
            if (item.rootObj->ActiveSelf()) shown = &item;
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->label->Color(), c.shown) << c.what;
        EXPECT_EQ(shown->img->Color(), c.shown) << c.what;
        Step(kFrame);
    }
    // A disabled feed no longer listens.
    UIMessage::instance->GetObject().SetActive(false);
    // The stored last message shows whether an event was heard: it would change to the new text if
    // the feed were still subscribed.
    const std::string last = UIMessage::GetMessage();
    Korvane::Dravik::onGameMessageE.Raise(std::string("unheard"));
    EXPECT_EQ(UIMessage::GetMessage(), last);
}

TEST_F(NoticesTest, ThePopUpFormsRunTheirOwnCallbackBeforeClosing) {
    EXPECT_FALSE(UIPopUp::IsOn());
    UIPopUp* p = UIPopUp::instance.Get();
    // Show2 without callbacks: either button just closes.
    for (const bool confirm : {true, false}) {
        // Null callbacks are valid for both buttons, so the handlers must check before calling.
        UIPopUp::Show2("Scrap this mech?", nullptr, nullptr, "Scrap", "Keep");
        EXPECT_TRUE(UIPopUp::IsOn());
        EXPECT_FLOAT_EQ(p->canvasGroup->Alpha(), 1.0f) << "shown at once";
        EXPECT_FALSE(p->buttonContinue.rootObj->ActiveSelf());
        EXPECT_TRUE(p->buttonConfirm.rootObj->ActiveSelf());
        EXPECT_TRUE(p->buttonCancel.rootObj->ActiveSelf());
        EXPECT_EQ(p->buttonConfirm.label->GetText(), "Scrap");
        EXPECT_EQ(p->buttonCancel.label->GetText(), "Keep");
        confirm ? p->OnConfirmButton() : p->OnCancelButton();
        // Input is cut off in the same call as the press, which keeps a second click from acting
        // on a pop-up that is on its way out.
        EXPECT_FALSE(p->canvasGroup->Interactable()) << "no input once closing";
        Step(kFrame);
        EXPECT_FALSE(UIPopUp::IsOn()) << confirm;
    }
    // Show1 after a Show2 runs the callback it was given.
    std::vector<std::string> ran;
    // This pop-up is left unanswered and replaced by the next one. Its callbacks write to the same
    // list, so one that survived the change would show up there.
    UIPopUp::Show2(
        "Q", [&ran] { ran.push_back("confirm"); }, [&ran] { ran.push_back("cancel"); }, "Yes",
        "No");
    bool openWhenRun = false;
    UIPopUp::Show1(
        "Done",
        [&] {
            ran.push_back("continue");
            // Sampled inside the callback, the one place where the order of callback and close can
            // be seen.
            openWhenRun = UIPopUp::IsOn();
        },
        "OK");
    EXPECT_TRUE(p->buttonContinue.rootObj->ActiveSelf());
    EXPECT_FALSE(p->buttonConfirm.rootObj->ActiveSelf());
    EXPECT_EQ(p->labelMsg->GetText(), "Done");
    p->OnContinueButton();
    EXPECT_EQ(ran, std::vector<std::string>{"continue"});
    EXPECT_TRUE(openWhenRun) << "the callback runs before the pop-up closes";
    Step(kFrame);
    EXPECT_FALSE(UIPopUp::IsOn());
}

}  // namespace

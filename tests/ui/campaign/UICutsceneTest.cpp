// Cutscenes and the dialogue sequence: the pictures, the typed pages with their continue hint,
// going on by key, mouse or touch, a queued cutscene with its cross-fade, the pages of each
// cutscene, closing to the HUB with the clock paused; the dialogue's conversations, its columns
// and their scrolling.
#include "ui/campaign/UICutscene.h"

#include "core/TimeControl.h"
#include "quests/framework/QuestManager.h"
#include "ui/campaign/UIDialogueSequence.h"
#include "ui/framework/UI.h"
#include "ui/hub/UIHUB.h"

#include "platform/Object.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include "encounters/EncounterFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Korvane {
namespace {

using Korvane_UI::UICutscene;
using Korvane_UI::UIDialogueSequence;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Frame length handed to each Step and RunFor here. Measured times come out in whole frames, so
// the timing tolerances below are written as multiples of it plus 0.001 for float rounding.
constexpr float kFrame = 0.02f;

class UICutsceneTest : public EncounterTest {
protected:
    // The base fixture has to be set up first; the short run then gives the screen some frames
    // before its instance is checked.
    void SetUp() override {
        EncounterTest::SetUp();
        RunFor(0.1f, kFrame);
        ASSERT_TRUE(UICutscene::instance);
        // The tests below index pictures 5 and 6 directly and loop over nine cutscenes, so a
        // different count stops the test here.
        ASSERT_EQ(C().imageList.size(), 9u);
    }
    static UICutscene& C() { return *UICutscene::instance; }
    static bool Hint() { return C().labelContinue->ActiveSelf(); }
    static std::string Page() { return C().label->GetText(); }
    // The one place that advances now. Time passed through RunFor is not counted in it, which does
    // no harm because Until measures from its own start.
    void Frame() {
        Step(kFrame);
        now += kFrame;
    }
    // Game seconds until the condition holds, frame by frame; -1 when it never does.
    float Until(const std::function<bool()>& cond, float limit = 10.0f) {
        // The condition is tested before the first frame, so one that already holds gives 0. With
        // the default limit of 10 s and frames of 0.02 s, about 500 frames pass before -1 comes
        // back.
        const float start = now;
        while (!cond()) {
            if (now - start > limit) return -1.0f;
            Frame();
        }
        return now - start;
    }
    // Press and release go into separate frames, so a call uses up 0.04 s. A wait that starts with
    // the press has already run for part of that when the caller begins to measure, hence the
    // tolerance of two frames in such checks.
    void Key() {
        engine::Input::Queue(engine::InputEvent::Key(engine::KeyCode::G, true));
        Frame();
        engine::Input::Queue(engine::InputEvent::Key(engine::KeyCode::G, false));
        Frame();
    }
    void MouseClick() {
        engine::Input::Queue(engine::InputEvent::MouseButton(0, true, {640, 360}));
        Frame();
        engine::Input::Queue(engine::InputEvent::MouseButton(0, false, {640, 360}));
        Frame();
    }
    void Touch() {
        engine::Input::Queue(engine::InputEvent::TouchDown(1, {400, 300}));
        Frame();
        engine::Input::Queue(engine::InputEvent::TouchUp(1, {400, 300}));
        Frame();
    }
    float now = 0.0f;
};

TEST_F(UICutsceneTest, AOnePageCutsceneTypesAfterHalfASecondShowsTheHintAndClosesToTheHub) {
    Korvane_UI::UI::enableRollingText = true;
    // The HUB is put away first, so that finding it interactable after the key press shows that
    // closing the cutscene brought it back.
    Korvane_UI::UIHUB::Hide();
    UICutscene::Show(6);
    EXPECT_TRUE(UICutscene::IsShowing());
    EXPECT_TRUE(TimeControl::IsPaused());
    EXPECT_EQ(UICutscene::GetShownIdx(), 6);
    const std::string page = C().GetText(6)[0];
    const float typingStarts = Until([] { return !Page().empty(); });
    // If no text ever appears, Until gives -1, which fails this check as well, so no separate
    // assertion is needed.
    EXPECT_NEAR(typingStarts, 0.5f, kFrame + 0.001f);
    // Typing has to take more than 0.5 s, which is over 25 frames; a page put up whole would match
    // at once and give 0.
    const float typed = Until([&page] { return Page() == page; });
    EXPECT_GT(typed, 0.5f) << "typed a character at a time";
    // The last character has just landed; the hint follows a quarter of a second later, not
    // together with it.
    EXPECT_FALSE(Hint());
    EXPECT_NEAR(Until(Hint), 0.25f, 2 * kFrame + 0.001f);
    RunFor(1.0f, kFrame);
    EXPECT_TRUE(UICutscene::IsShowing()) << "the cutscene waits for the player";
    Key();
    // IsShowing turns false within the frames of the key press, while the object itself stays
    // active until the closing fade is over, which is why 0.3 s pass before ActiveSelf is checked.
    EXPECT_FALSE(UICutscene::IsShowing());
    EXPECT_TRUE(Korvane_UI::UIHUB::instance->canvasGroup->Interactable());
    RunFor(0.3f, kFrame);
    EXPECT_FALSE(C().thisObj->ActiveSelf());
    EXPECT_TRUE(TimeControl::IsPaused()) << "closing leaves the clock paused";
}

TEST_F(UICutsceneTest, APressWhileTypingCompletesThePageAndASecondPressGoesOn) {
    Korvane_UI::UI::enableRollingText = true;
    UICutscene::Show(7);
    const std::vector<std::string> pages = C().GetText(7);
    ASSERT_EQ(pages.size(), 2u);
    // More than five characters means that typing is under way, so the click lands in the middle
    // of the page and not in the half second before it.
    Until([] { return Page().size() > 5; });
    MouseClick();
    EXPECT_EQ(Page(), pages[0]) << "the click finished the page";
    // Completing the page by a press does not skip the wait for the hint: the quarter second still
    // runs from there.
    EXPECT_FALSE(Hint());
    EXPECT_NEAR(Until(Hint), 0.25f, 2 * kFrame + 0.001f);
    Touch();
    EXPECT_TRUE(UICutscene::IsShowing());
    EXPECT_FALSE(Hint());
    // Greater than 0 rules out two failures at once: -1, when page two never completes, and 0,
    // when it is already complete as measuring starts.
    EXPECT_GT(Until([&pages] { return Page() == pages[1]; }), 0.0f) << "the touch went on";
    Until(Hint);
    Key();
    EXPECT_FALSE(UICutscene::IsShowing());
}

TEST_F(UICutsceneTest, AQueuedCutsceneCrossFadesInAndTheScreenClosesAfterIt) {
    UICutscene::Show(5);
    UICutscene::Queue(6);
    EXPECT_EQ(C().nextIdx, 6);
    EXPECT_EQ(CountLog(engine::LogLevel::Info, "Queue   6"), 1);
    // One press for each page of cutscene 5. The press on the last page starts the cross-fade
    // instead of closing the screen, because a cutscene is queued.
    for (std::size_t i = 0; i < C().GetText(5).size(); ++i) {
        ASSERT_GE(Until(Hint), 0.0f);
        Key();
    }
    // The first half: picture and page fade out over 0.25 s.
    engine::Image* five = C().imageList[5].Get();
    engine::Image* six = C().imageList[6].Get();
    // The fade began during the two frames of the last key press, so the old picture is still
    // active but already partly transparent.
    EXPECT_TRUE(five->GetObject().ActiveSelf());
    EXPECT_LT(five->Color().a, 1.0f);
    const float out = Until([six] { return six->GetObject().ActiveSelf(); });
    EXPECT_NEAR(out, 0.25f, 2 * kFrame + 0.001f);
    EXPECT_FALSE(five->GetObject().ActiveSelf());
    EXPECT_EQ(Page(), "");
    // One frame is 0.02 / 0.25 = 0.08 of the fade, so a limit of 0.2 leaves room for about two
    // frames of a linear fade.
    EXPECT_LT(six->Color().a, 0.2f);
    // The second half fades the queued picture in, then its own half second, then its page.
    const float in = Until([six] { return six->Color().a >= 1.0f; });
    EXPECT_NEAR(in, 0.25f, 2 * kFrame + 0.001f);
    // The queue slot is emptied by the time the picture is fully in; -1 stands for nothing queued.
    EXPECT_EQ(C().nextIdx, -1);
    EXPECT_EQ(UICutscene::GetShownIdx(), 6);
    EXPECT_NEAR(Until([] { return !Page().empty(); }), 0.5f, 2 * kFrame + 0.001f);
    // Rolling text is not switched on in this test, and the page is expected whole on the first
    // frame that has any text.
    EXPECT_EQ(Page(), C().GetText(6)[0]);
    EXPECT_TRUE(UICutscene::IsShowing()) << "open until the queued one is read";
    Until(Hint);
    Key();
    EXPECT_FALSE(UICutscene::IsShowing());
}

TEST_F(UICutsceneTest, CutsceneFiveOpensBySideTheOthersHaveTheirPagesAndOthersShowADash) {
    struct Case {
        bool side;
        std::string first;
    };
    const std::vector<Case> cases = {
        {true,
         "You present your finding to both alliance and federation, with Westman doing what he "
         "can. Thanks to the new found information that both factions has agreed to a "
         "cease-fire. "},
        {false,
         "Thanks to the new found information that both alliance and federation has agreed to a "
         "cease-fire. "},
    };
    for (const Case& c : cases) {
        // The pages of cutscene 5 depend on this static flag at the time of the call, so they are
        // fetched again for each side.
        QuestManager::sideWithRidora = c.side;
        const auto pages = C().GetText(5);
        ASSERT_EQ(pages.size(), 2u);
        EXPECT_THAT(pages[0], StartsWith(c.first));
        EXPECT_EQ(pages[0].find("You present") != std::string::npos, c.side);
    }
    // Indexed by cutscene: 5, 7 and 8 have two pages, the others one.
    const std::vector<std::size_t> counts = {1, 1, 1, 1, 1, 2, 1, 2, 2};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(C().GetText(i).size(), counts[i]) << "cutscene " << i;
    EXPECT_THAT(C().GetText(9), ::testing::ElementsAre("-"));
}

TEST_F(UICutsceneTest, AnIndexOutsideTheNineShowsItsDashPageWithoutAPicture) {
    // The first index past the end and the first below the start.
    for (const int idx : {9, -1}) {
        SCOPED_TRACE(idx);
        // The log keeps growing over the loop, so the warnings are compared with the count before
        // this Show.
        const int warnings = CountLog(engine::LogLevel::Warning, "has no picture");
        UICutscene::Show(idx);
        EXPECT_EQ(CountLog(engine::LogLevel::Warning, "has no picture") - warnings, 1);
        for (const auto& img : C().imageList) EXPECT_FALSE(img->GetObject().ActiveSelf());
        EXPECT_EQ(UICutscene::GetShownIdx(), -1);
        ASSERT_GE(Until(Hint), 0.0f);
        EXPECT_EQ(Page(), "-");
        Key();
        EXPECT_FALSE(UICutscene::IsShowing());
        // Lets the closing fade finish before the next index is shown.
        RunFor(0.3f, kFrame);
    }
}

TEST_F(UICutsceneTest, ACutsceneShownOverAnotherReplacesIt) {
    Korvane_UI::UI::enableRollingText = true;
    UICutscene::Show(6);
    // After 0.7 s the opening half second is over and cutscene 6 has been typing for about 0.2 s,
    // so the next Show interrupts a running routine.
    RunFor(0.7f, kFrame);
    UICutscene::Show(0);
    EXPECT_EQ(UICutscene::GetShownIdx(), 0);
    ASSERT_GE(Until(Hint), 0.0f);
    EXPECT_EQ(Page(), C().GetText(0)[0]);
    Key();
    EXPECT_FALSE(UICutscene::IsShowing()) << "one press closes it: no second routine runs";
}

// ---- The dialogue sequence ----------------------------------------------------------------------

class UIDialogueSequenceTest : public UICutsceneTest {
protected:
    static UIDialogueSequence& D() { return *UIDialogueSequence::instance; }
    // Counts the labels that are active, passing over null references.
    static int Shown(const std::vector<engine::Ref<engine::Text>>& list) {
        return static_cast<int>(std::count_if(list.begin(), list.end(), [](const auto& t) {
            return t && t->GetObject().ActiveSelf();
        }));
    }
};

TEST_F(UIDialogueSequenceTest, TheThreeConversationsHaveTheirSidesAndQuotedLines) {
    ASSERT_TRUE(UIDialogueSequence::instance);
    EXPECT_FALSE(D().GetObject().ActiveSelf()) << "hidden on its first frame";
    EXPECT_EQ(D().lbList1.size(), 11u);
    EXPECT_EQ(D().lbList2.size(), 11u);
    struct Case {
        void (UIDialogueSequence::*setup)();
        // One entry per line of the conversation, 0 or 1 for the column it goes to.
        std::vector<std::int32_t> sides;
        std::string quote;
    };
    const std::vector<Case> cases = {
        {&UIDialogueSequence::SetupIntroSequence1,
         {0, 1, 0, 1, 0, 1, 0, 0, 0, 1, 0},
         "50 grands. It's for the syndicate. Long story."},
        {&UIDialogueSequence::SetupIntroSequence2,
         {0, 0, 0, 0, 0, 1, 0},
         "Good. Now get to work son."},
        {&UIDialogueSequence::SetupEndingSequence,
         {0, 0, 1, 0, 0, 1, 0, 1, 0, 0},
         "Welcome on board, the real work starts now!"},
    };
    for (const Case& c : cases) {
        (D().*c.setup)();
        EXPECT_EQ(D().sideList, c.sides);
        EXPECT_EQ(D().textList.size(), c.sides.size());
        EXPECT_THAT(D().textList, ::testing::Contains(c.quote));
    }
    // A conversation longer than the labels gives both sides more.
    D().sideList.assign(14, 0);
    D().textList.assign(14, "More.");
    D().Check();
    // Fourteen lines give fifteen labels, one more than the lines, and Check leaves all of them
    // hidden.
    EXPECT_EQ(D().lbList1.size(), 15u);
    EXPECT_EQ(Shown(D().lbList1) + Shown(D().lbList2), 0);
}

TEST_F(UIDialogueSequenceTest, TheNinthLineRaisesTheColumnsBySixtyUnits) {
    UIDialogueSequence& d = D();
    // The sequence hides itself at the start, so it is activated before its routine is started;
    // the conversation has to be set up first as well.
    d.GetObject().SetActive(true);
    d.SetupIntroSequence1();
    d.StartRoutine(d.DisplayingText());
    EXPECT_TRUE(d.rolling);
    const glm::vec3 rest = d.textAnchorDPos;
    ASSERT_GE(Until([&d] { return d.displayCount1 + d.displayCount2 == 8; }, 20.0f), 0.0f);
    // The target is 30 units above rest at eight lines and 60 at nine.
    EXPECT_FLOAT_EQ(d.ScrollTarget().y - rest.y, 30.0f);
    ASSERT_GE(Until([&d] { return d.displayCount1 + d.displayCount2 == 9; }, 5.0f), 0.0f);
    EXPECT_FLOAT_EQ(d.ScrollTarget().y - rest.y, 60.0f);
    // The first nine sides are 0, 1, 0, 1, 0, 1, 0, 0, 0: six lines on the first side and three on
    // the second.
    EXPECT_EQ(d.displayCount1, 6);
    EXPECT_EQ(d.displayCount2, 3);
    EXPECT_EQ(Shown(d.lbList1), 6);
    // The ninth line is the sixth of its column yet sits at label index 6, not 5, so the labels in
    // use do not simply count from 0.
    EXPECT_EQ(d.lbList1[6]->GetText(), d.textList[8]);
    const float before = d.textAnchorT->LocalPosition().y;
    RunFor(0.5f, kFrame);
    EXPECT_GT(d.textAnchorT->LocalPosition().y, before) << "the columns move up";
    EXPECT_LT(d.textAnchorT->LocalPosition().y, rest.y + 60.0f) << "a little each frame";
    // rolling stays true until the whole conversation is out, here all eleven lines over both
    // columns.
    ASSERT_GE(Until([&d] { return !d.rolling; }, 10.0f), 0.0f);
    EXPECT_EQ(d.displayCount1 + d.displayCount2, 11);
    EXPECT_EQ(d.canvasGch1->Alpha(), 1.0f);
    EXPECT_EQ(d.canvasGch2->Alpha(), 1.0f);
}

}  // namespace
}  // namespace Korvane

/*
 * Checks the text helpers, rolling text and pointer queries of UI by comparing their results with
 * worked values. The helpers that wrap, format and resolve text are called without a scene, as
 * tables of input and expected output. The rolling tests run UI::RollingText as a routine on a
 * host object and read a label after a known number of frames, so the expected prefixes are really
 * frame counts. They share two statics: enableRollingText, which each test sets before it rolls,
 * and rollingText, which tells whether a roll is under way.
 */
#include "ScreenFixture.h"

#include "ui/framework/UI.h"

#include "platform/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "platform/ui/Text.h"

#include <clocale>
#include <locale>

namespace {

using Korvane_UI::UI;

TEST(UITextHelpers, ChunkWritersWrapTheirTextInExactTagsAndLengths) {
    struct Case {
        std::string got, expected;
    };
    // The number between the @ signs is the byte length of the tagged text after it, not of the
    // words alone. For "Ion" in bold and colour that is 3 + 17 + 3 + 8 + 4 = 35. The Txt and
    // TextTo helpers return the same kind of tags without a mark, so their result can be shown
    // directly or nested.
    const std::vector<Case> cases = {
        {UI::HighlightText("Ion"), "@35@<B><color=#ffe1afff>Ion</color></B>"},
        {UI::HighlightTextI("Ion"), "@35@<I><color=#ffe1afff>Ion</color></I>"},
        {UI::ItalicText("Ion"), "@10@<I>Ion</I>"},
        {UI::WrapTextGain("50"), "@41@<B><I><color=#ffe1afff>50</color></I></B>"},
        {UI::WrapTextLost("50"), "@41@<B><I><color=#ff3232ff>50</color></I></B>"},
        {UI::WrapTextCBonus("(+5 from crew bonus)"),
         "@45@<color=#64ff64ff>(+5 from crew bonus)</color>"},
        {UI::HighlightTxt("x"), "<B><color=#ffe1afff>x</color></B>"},
        {UI::HighlightTxtI("x"), "<I><color=#ffe1afff>x</color></I>"},
        {UI::WrapTxtGain("x"), "<B><I><color=#ffe1afff>x</color></I></B>"},
        {UI::TextToColor1("x"), "<color=#ff9600ff>x</color>"},
        {UI::TextToColor3("x"), "<color=#ffe1afff>x</color>"},
        {UI::TextToColor4("x"), "<color=#ff3232ff>x</color>"},
        {UI::TextToRed("x"), "<color=#ff6464ff>x</color>"},
        {UI::TextToGreen("x"), "<color=#64ff64ff>x</color>"},
        {UI::TextToSize("x", 18), "<size=18>x</size>"},
        {UI::TextCostColor("x", true), "<color=#64ff64ff>x</color>"},
        {UI::TextCostColor("x", false), "<color=#ff3232ff>x</color>"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(UITextHelpers, NumbersHaveOneSeparatorAndIgnoreTheLocale) {
    // A locale with other digit grouping must not change the game's numbers.
    const char* old = std::setlocale(LC_ALL, nullptr);
    // The pointer from setlocale may be overwritten by the next call, so the name is copied before
    // the locale changes.
    const std::string saved = old ? old : "C";
    // On a machine without this locale the call returns null and changes nothing; the cases then
    // still check the grouping, under the locale that was already set.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    // The separator splits off the last three digits only, so 1234567 becomes "1234,567", and
    // those digits keep their zeros, so 1005 becomes "1,005". A negative value gets no separator.
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "0"},         {999, "999"},      {1000, "1,000"},       {1005, "1,005"},
        {-2500, "-2500"}, {12345, "12,345"}, {1234567, "1234,567"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(UI::IntToString(value), text) << value;
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(UITextHelpers, StatusColoursRunFromRedOverYellowToGreen) {
    // The samples fit two straight ramps. Up to 0.2 the colour is red, green then rises to full at
    // 0.6, and red falls away until 1.0. So 0.4 is half way up the first ramp and gives green 0.5,
    // 0.8 gives red 0.5, and 1.5 stays at green.
    const std::vector<std::pair<float, glm::vec4>> cases = {
        {0.0f, {1, 0, 0, 1}}, {0.2f, {1, 0, 0, 1}},    {0.4f, {1, 0.5f, 0, 1}},
        {0.6f, {1, 1, 0, 1}}, {0.8f, {0.5f, 1, 0, 1}}, {1.0f, {0, 1, 0, 1}},
        {1.5f, {0, 1, 0, 1}},
    };
    for (const auto& [status, colour] : cases) {
        const glm::vec4 got = UI::GetStatusColor(status);
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(got[k], colour[k], 1e-5f) << status;
    }
}

TEST(UITextHelpers, MalformedChunkMarksStandForThemselves) {
    // A mark is dropped only when its digits, its closing sign and its whole run are there.
    // "@12@short" promises 12 bytes but has 5, so it stays as written, while "a@2@bc@" loses its
    // valid mark and keeps the last sign. In the final case the accented letter takes two bytes,
    // which with the t makes 3.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {UI::HighlightText("Ion") + " ready", "<B><color=#ffe1afff>Ion</color></B> ready"},
        {"Mira@Home", "Mira@Home"},     // no digits, no closing mark
        {"@12@short", "@12@short"},     // a run past the end of the text
        {"@123456@x", "@123456@x"},     // six digits
        {"@0@abc", "@0@abc"},           // an empty run
        {"a@2@bc@", "abc@"},            // a trailing mark
        {"@3@\xc3\xa9t", "\xc3\xa9t"},  // lengths count bytes
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(UI::ResolveChunks(text), shown) << text;
}

class RollingTextTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The routine runs on its own object, not on the label's, so a test can stop the roll by
        // switching the host off while the label stays readable.
        host = &engine::Object::Create("Host");
        engine::RectTransform& r = Element("Label", nullptr, {0, 0}, {600, 100});
        label = &r.GetObject().AddComponent<engine::Text>();
    }
    engine::RoutineHandle Roll(const std::string& text, engine::Text* on = nullptr) {
        // Starting the routine runs it up to its first wait, which is why the tests can read the
        // first character or chunk right after Roll, before any Step.
        return host->StartRoutine(UI::RollingText(on ? on : label, text, 0.0f, true, 0.01f));
    }
    // One frame in which a key went down.
    void KeyFrame() {
        engine::Input::Queue(engine::InputEvent::Key(engine::KeyCode::Return, true));
        Step();
        // The release is only queued here and takes effect in the next step, so the frame just run
        // still counts as the one with the key down when this returns.
        engine::Input::Queue(engine::InputEvent::Key(engine::KeyCode::Return, false));
    }
    engine::Object* host = nullptr;
    engine::Text* label = nullptr;
};

TEST_F(RollingTextTest, WithRollingOffTheWholeTextIsThereAtOnce) {
    UI::enableRollingText = false;
    const std::string text = std::string(300, 'x') + UI::HighlightText("Ion");
    const engine::RoutineHandle h = Roll(text);
    EXPECT_EQ(label->GetText(), std::string(300, 'x') + "<B><color=#ffe1afff>Ion</color></B>");
    // The routine has already ended inside the starting call, so code that waits on the handle or
    // on the flag is not held up for even a frame.
    EXPECT_FALSE(h.IsRunning());
    EXPECT_FALSE(UI::rollingText);
}

TEST_F(RollingTextTest, RollsACharacterAFrameAndAChunkInOneStep) {
    UI::enableRollingText = true;
    Step();  // a frame of ordinary length before the roll starts
    Roll(UI::HighlightText("Ion") + "ab");
    EXPECT_EQ(label->GetText(), "<B><color=#ffe1afff>Ion</color></B>");
    EXPECT_TRUE(UI::rollingText);
    Step();
    EXPECT_EQ(label->GetText(), "<B><color=#ffe1afff>Ion</color></B>a");
    // At one character a frame the b needs one step; the second gives the routine a frame to end
    // and clear its flag.
    Step();
    Step();
    EXPECT_EQ(label->GetText(), "<B><color=#ffe1afff>Ion</color></B>ab");
    EXPECT_FALSE(UI::rollingText);
}

TEST_F(RollingTextTest, AKeySkipsOnlyOnceTwoCharactersAreShown) {
    UI::enableRollingText = true;
    // The key of the frame the roll starts in (the click that opened the text) is ignored.
    KeyFrame();
    // No step lies between the key frame and this start, so the key still counts as just pressed.
    // If the roll obeyed it, the label would hold all six letters instead of "a".
    Roll("abcdef");
    EXPECT_EQ(label->GetText(), "a");
    Step();
    EXPECT_EQ(label->GetText(), "ab");
    // Lets this roll finish, so the next one starts with nothing running that it would have to
    // complete first.
    RunFor(0.2f);
    // A key in any later frame writes the rest within that frame.
    for (int framesBefore : {0, 2}) {
        SCOPED_TRACE(framesBefore);
        Roll("abcdef");
        for (int i = 0; i < framesBefore; ++i) Step();
        KeyFrame();
        EXPECT_EQ(label->GetText(), "abcdef");
        EXPECT_FALSE(UI::rollingText);
    }
    // A text that starts with a chunk is skipped whole by a key in the next frame.
    Roll(UI::HighlightText("Ion") + " is charged");
    KeyFrame();
    EXPECT_EQ(label->GetText(), "<B><color=#ffe1afff>Ion</color></B> is charged");
}

TEST_F(RollingTextTest, TheFlagClearsWhenTheRollIsStoppedWithItsOwner) {
    UI::enableRollingText = true;
    Roll("a long text that rolls");
    Step();
    ASSERT_TRUE(UI::rollingText);
    // Switching the owner off ends the routine in the middle, so its last lines are not reached.
    // The flag must clear all the same, or whatever waits for the text to finish would wait for
    // good.
    host->SetActive(false);
    EXPECT_FALSE(UI::rollingText);
    host->SetActive(true);
    Roll("next");
    EXPECT_EQ(label->GetText(), "n");
}

TEST_F(RollingTextTest, ALaterRollCompletesTheRunningOneFirst) {
    UI::enableRollingText = true;
    engine::RectTransform& r = Element("Label2", nullptr, {0, 200}, {600, 100});
    auto* second = &r.GetObject().AddComponent<engine::Text>();
    Roll("first " + UI::HighlightText("page"));
    Step();
    Roll("second", second);
    // The flag is shared by all labels, so two rolls do not run side by side. Starting the second
    // writes the rest of the first at once, with its chunk resolved to plain tags.
    EXPECT_EQ(label->GetText(), "first <B><color=#ffe1afff>page</color></B>");
    EXPECT_EQ(second->GetText(), "s");
    RunFor(0.3f);
    EXPECT_EQ(second->GetText(), "second");
    EXPECT_EQ(label->GetText(), "first <B><color=#ffe1afff>page</color></B>");
    EXPECT_FALSE(UI::rollingText);
}

TEST_F(RollingTextTest, AtGameSpeedZeroItWaitsUnlessSkipped) {
    UI::enableRollingText = true;
    engine::Time::SetTimeScale(0.0f);
    Roll(UI::ItalicText("Go") + "abc");
    // The opening chunk is written at the start without waiting; the letters after it need game
    // time, which does not pass here.
    RunFor(0.5f);
    EXPECT_EQ(label->GetText(), "<I>Go</I>");
    KeyFrame();
    EXPECT_EQ(label->GetText(), "<I>Go</I>abc");
    // The time scale belongs to the whole engine, so it is put back for the tests that follow.
    engine::Time::SetTimeScale(1.0f);
}

}  // namespace

namespace {

// The engine's own pointer, as the battle grid and the star map ask about it.
TEST_F(ScreenTest, TheCursorIsOnTheInterfaceOverAnElementWithTheMouseAlone) {
    Panel("Hud", nullptr, {100, 100}, {200, 100});
    Step();
    struct Case {
        glm::vec2 at;
        bool over;
    };
    // The panel covers x 100 to 300 and y 100 to 200, so the first point lies on it and the second
    // well outside.
    for (const Case& c : std::vector<Case>{{{150, 150}, true}, {{700, 500}, false}}) {
        engine::Input::Queue(engine::InputEvent::MouseMove(c.at));
        engine::Input::Queue(engine::InputEvent::MouseButton(0, true, c.at));
        Step();
        EXPECT_EQ(Korvane_UI::UI::IsCursorOnUI(0), c.over) << c.at.x;
        EXPECT_EQ(Korvane_UI::UI::IsCursorOnUI(5), c.over) << "the argument is not used";
        // The button is let go before the next case, so that case begins with a fresh press and
        // not with one held over from the panel.
        engine::Input::Queue(engine::InputEvent::MouseButton(0, false, c.at));
        Step();
    }
}

TEST_F(ScreenTest, CornersAreNumberedFromTheBottomLeftClockwise) {
    engine::RectTransform& r = Element("Box", nullptr, {100, 200}, {300, 50});
    // Corner 0 is the bottom left, 1 the top left, 2 the top right and 3 the bottom right. For a
    // box at (100, 200) of size 300 by 50, corner 2 is therefore (400, 250).
    const std::vector<std::pair<int, glm::vec3>> cases = {
        {0, {100, 200, 0}}, {1, {100, 250, 0}}, {2, {400, 250, 0}}, {3, {400, 200, 0}}};
    for (const auto& [corner, at] : cases) {
        const glm::vec3 got = Korvane_UI::UI::GetCorner(&r, corner);
        EXPECT_NEAR(got.x, at.x, 1e-3f) << corner;
        EXPECT_NEAR(got.y, at.y, 1e-3f) << corner;
    }
}

}  // namespace

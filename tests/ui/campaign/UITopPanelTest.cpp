/*
 * Tests the campaign's top bar: resource counters that roll towards RscControl's totals, the clock
 * text, the upkeep tooltip, and the controls and notices around them. The panel works per frame,
 * reading the shared state of RscControl, TimeControl and MainControl and writing its labels, so a
 * test changes that state, runs frames and reads the text. A frame of zero length refreshes the
 * labels without letting counters or clock advance, which makes exact values testable. The warning
 * and the banner run on timelines and are sampled on either side of their switching times.
 */
#include "ui/campaign/UITopPanel.h"

#include "core/CampaignFixture.h"
#include "core/KVCrewManager.h"
#include "core/MainControl.h"
#include "core/RscControl.h"
#include "core/TimeControl.h"
#include "ui/framework/UI.h"

#include "platform/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace Korvane {
namespace {

using Korvane_UI::UITopPanel;

class UITopPanelTest : public CampaignTest {
protected:
    // Reads the object itself and not the showWarning flag, since the warning is also dark between
    // blinks and in battle.
    bool WarningShown() const { return panel->warningObj->ActiveSelf(); }
};

TEST_F(UITopPanelTest, CountersRollAtTheirRatesAndRoundHalvesToEven) {
    // Credits roll at 120 a second: 100 to 400 takes 2.5 s; parts fall 30 at 150 a second.
    RscControl::ResetValue(100, 80, 25);
    Step(0.0f);
    RscControl::ResetValue(400, 50, 25);
    // After 2.45 s the credits have risen by 2.45 x 120 = 294, to 394.
    RunFor(2.45f, 0.05f);
    EXPECT_NE(panel->lbCredit->GetText(), "400") << "still rolling before 2.5 s";
    EXPECT_EQ(panel->lbPart->GetText(), "50") << "parts are there after 0.2 s";
    RunFor(0.05f, 0.05f);
    EXPECT_EQ(panel->lbCredit->GetText(), "400");
    RunFor(1.0f, 0.05f);
    // The rolled value must equal the total exactly: a step that overshot would leave it swinging
    // around 400.
    EXPECT_EQ(panel->credits, 400.0f) << "and stay there";

    struct Shown {
        float value;
        const char* text;
    };
    // Halves go to the even neighbour, so 2.5 reads 2 and 3.5 reads 4. Rounding halves up would
    // give 3 for the first and 1 for 0.5.
    for (const Shown s :
         {Shown{2.5f, "2"}, Shown{3.5f, "4"}, Shown{2.49f, "2"}, Shown{0.5f, "0"}}) {
        RscControl::ResetValue(400, 50, 0);
        // Sets the rolled value itself, away from the total of 0, to get a fraction on the label.
        panel->supplies = s.value;
        Step(0.0f);  // a frame of no time: the counter stays where it was set
        EXPECT_EQ(panel->lbSupply->GetText(), s.text) << s.value;
    }
}

TEST_F(UITopPanelTest, ResourcesAtTheEndsOfTheirRangeAreShownWithoutOverflow) {
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // Rolled there from nothing, and set there at once.
    RscControl::ResetValue(0, 0, 0);
    Step(0.0f);
    RscControl::ResetValue(kMax, kMax, kMax);
    // Rolls towards the largest total for a while without a check on the text; the exact ends are
    // tested below.
    RunFor(1.0f, 0.05f);
    for (const std::int32_t v : {kMax, kMin, 0}) {
        SCOPED_TRACE(v);
        RscControl::ResetValue(v, v, v);
        // Float has no 2147483647: kMax becomes 2147483648, one more than an int32 can hold.
        // Casting that back would overflow, yet the label must read 2147483647. kMin is a power of
        // two and converts exactly.
        panel->credits = panel->parts = panel->supplies = static_cast<float>(v);
        Step(0.0f);
        for (const auto* label : {&panel->lbCredit, &panel->lbPart, &panel->lbSupply})
            EXPECT_EQ((*label)->GetText(), std::to_string(v));
    }
}

TEST_F(UITopPanelTest, TheClockReadsDayHourAndMinutePadded) {
    struct Case {
        int day, hour, min;
        const char* text;
    };
    // Hour and minute are padded to two digits and the day is not, so its width grows from 1 to
    // 100.
    for (const Case c : {Case{3, 7, 5, "3d 07:05h"}, Case{12, 14, 0, "12d 14:00h"},
                         Case{1, 0, 0, "1d 00:00h"}, Case{100, 23, 59, "100d 23:59h"}}) {
        TimeControl::SetDay(c.day);
        TimeControl::SetHour(c.hour);
        TimeControl::SetMin(c.min);
        // With no time passing, the minute just set cannot tick over before the label is written.
        Step(0.0f);
        EXPECT_EQ(panel->lbTime->GetText(), c.text);
    }
}

// A label is written again only when what it shows changes: each label is marked, then a frame
// runs with one input changed, and only that input's label loses its mark.
TEST_F(UITopPanelTest, OnlyTheLabelWhoseNumberChangedIsWrittenAgain) {
    RscControl::ResetValue(100, 80, 25);
    TimeControl::SetDay(3);
    TimeControl::SetHour(7);
    TimeControl::SetMin(5);
    // Lets the counters reach their totals and the labels settle, so that a later rewrite comes
    // from the one change made.
    RunFor(1.0f, 0.05f);
    struct Case {
        const char* what;
        void (*change)(UITopPanel&);
        // A pointer to member names the label that should change. Null matches no label, so the
        // "nothing" row expects all four marks to survive.
        engine::Ref<engine::Text> UITopPanel::*label;
        const char* text;
    };
    // The rows build on each other: the hour row reads 08:06 because the minute row left 6 behind,
    // so their order matters.
    const Case cases[] = {
        {"nothing", [](UITopPanel&) {}, nullptr, nullptr},
        {"credits", [](UITopPanel& p) { p.credits = 101.0f; }, &UITopPanel::lbCredit, "101"},
        {"parts", [](UITopPanel& p) { p.parts = 79.0f; }, &UITopPanel::lbPart, "79"},
        {"supplies", [](UITopPanel& p) { p.supplies = 26.0f; }, &UITopPanel::lbSupply, "26"},
        {"minute", [](UITopPanel&) { TimeControl::SetMin(6); }, &UITopPanel::lbTime, "3d 07:06h"},
        {"hour", [](UITopPanel&) { TimeControl::SetHour(8); }, &UITopPanel::lbTime, "3d 08:06h"},
        {"day", [](UITopPanel&) { TimeControl::SetDay(4); }, &UITopPanel::lbTime, "4d 08:06h"},
    };
    // The totals move to the values the rows will set. Zero-length frames don't roll, so a counter
    // stays at its old number until its own row changes it.
    RscControl::ResetValue(101, 79, 26);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto all = {&UITopPanel::lbCredit, &UITopPanel::lbPart, &UITopPanel::lbSupply,
                          &UITopPanel::lbTime};
        // The mark is a text the panel would never write, so a label that still shows it was not
        // touched in this frame.
        for (const auto label : all) (panel->*label)->SetText("mark");
        c.change(*panel);
        Step(0.0f);
        for (const auto label : all)
            EXPECT_EQ((panel->*label)->GetText(), label == c.label ? c.text : "mark");
    }
}

TEST_F(UITopPanelTest, UpkeepTooltipTotalsCrewAndMechsWithTheLogisticBonus) {
    // Three mechs and four crew: 4 x 0.035 = 0.14 and 3 x 0.07 = 0.21 make the total of 0.35.
    SetCompany(3, 4);
    const std::string plain = UITopPanel::GetUpkeepText();
    EXPECT_EQ(plain, "<B>HOURLY UPKEEP: <I>" + Korvane_UI::UI::TextToRed("0.35") +
                         "</I></B>\n\n - Crew: <B><I>" +
                         Korvane_UI::UI::TextToColor3("4 x " + Korvane_UI::UI::TextToRed("0.035")) +
                         "</I></B>\n - Mech: <B><I>" +
                         Korvane_UI::UI::TextToColor3("3 x " + Korvane_UI::UI::TextToRed("0.07")) +
                         "</I></B>");
    EXPECT_EQ(plain.find("Logistic"), std::string::npos) << "no bonus line at a multiplier of 1";

    // The arguments are crew, then mechs, the reverse of SetCompany. The multiplier gives 0.35 x
    // 0.94 = 0.329, shown as 0.33, and 0.94 - 1 as -6.0%.
    const std::string bonus = UITopPanel::UpkeepText(4, 3, 0.94f);
    EXPECT_NE(bonus.find(Korvane_UI::UI::TextToRed("0.33")), std::string::npos) << bonus;
    EXPECT_NE(bonus.find("\n\n - Logistic bonus: <B><I>" + Korvane_UI::UI::TextToGreen("-6.0%") +
                         "</I></B>"),
              std::string::npos)
        << bonus;
}

TEST_F(UITopPanelTest, TwoObjectivePressesBringThePanelBack) {
    const glm::vec3 start = panel->objectiveT->LocalPosition();
    // The press takes effect within the call; no frame is run before the checks.
    panel->OnObjectiveButton();
    EXPECT_FALSE(panel->showingObjective);
    // Hiding slides the panel 360 to the right, and the arrow image is mirrored through a negative
    // x scale.
    EXPECT_FLOAT_EQ(panel->objectiveT->LocalPosition().x, start.x + 360.0f);
    EXPECT_EQ(panel->buttonObjective.imgHighlight->GetTransform().LocalScale(),
              glm::vec3(-1, 1, 1));
    panel->OnObjectiveButton();
    EXPECT_TRUE(panel->showingObjective);
    // Compared exactly, so that repeated presses cannot make the panel drift.
    EXPECT_EQ(panel->objectiveT->LocalPosition(), start);
    EXPECT_EQ(panel->buttonObjective.imgHighlight->GetTransform().LocalScale(), glm::vec3(1, 1, 1));
}

TEST_F(UITopPanelTest, TheWarningBlinksOnceStartedAndHidesInBattle) {
    const float frame = 0.05f;
    UITopPanel::LowSupplyWarning(true);
    UITopPanel::LowSupplyWarning(true);  // a second start while it runs does nothing
    EXPECT_TRUE(panel->showWarning);
    EXPECT_TRUE(WarningShown());
    // One routine: 1 s on, 0.75 s off. A second routine would flip it back within a frame.
    struct Sample {
        float at;
        bool shown;
    };
    std::vector<bool> seen;
    float t = 0.0f;
    // The samples straddle the switches: on until 1.0, off until 1.75, on until 2.75, then off
    // again.
    for (const Sample s : {Sample{0.9f, true}, Sample{1.1f, false}, Sample{1.7f, false},
                           Sample{1.85f, true}, Sample{2.7f, true}, Sample{2.9f, false}}) {
        // Sample times count from the start, so only the difference from the previous one is run.
        RunFor(s.at - t, frame);
        t = s.at;
        EXPECT_EQ(WarningShown(), s.shown) << "at " << s.at << " s";
    }
    // A battle hides it and holds the countdown; afterwards it blinks on again.
    MainControl::inBattle = true;
    RunFor(0.1f, frame);
    EXPECT_FALSE(WarningShown());
    RunFor(3.0f, frame);
    EXPECT_FALSE(WarningShown()) << "never during a battle";
    MainControl::inBattle = false;
    // The battle began at 2.9 s, with 0.6 s of the dark phase left until 3.5 s. Held over the
    // battle, that runs out within this second and the warning is lit again.
    RunFor(1.0f, frame);
    EXPECT_TRUE(WarningShown()) << "blinking again after the battle";

    UITopPanel::LowSupplyWarning(false);
    EXPECT_FALSE(panel->showWarning);
    // Stopping clears the flag at once, but the object goes dark only when the next frame runs.
    Step(frame);
    EXPECT_FALSE(WarningShown()) << "gone on the next frame";
    RunFor(3.0f, frame);
    EXPECT_FALSE(WarningShown());
}

TEST_F(UITopPanelTest, AStopAndRestartInOneFrameLeavesOneBlink) {
    UITopPanel::LowSupplyWarning(true);
    RunFor(0.5f, 0.05f);
    // Stop and start come without a frame between them, so the running routine gets no frame in
    // which to notice the stop.
    UITopPanel::LowSupplyWarning(false);
    UITopPanel::LowSupplyWarning(true);
    // One routine from the restart: on for a full second, then off.
    RunFor(0.9f, 0.05f);
    // The first routine would have switched off 1 s after its own start, which is 0.5 s after the
    // restart. Still lit at 0.9 s means it is gone.
    EXPECT_TRUE(WarningShown());
    // At 1.1 s the new routine has passed its full second and is in its dark phase.
    RunFor(0.2f, 0.05f);
    EXPECT_FALSE(WarningShown());
}

TEST_F(UITopPanelTest, TimeAndOptionControlsFollowTheirSetters) {
    UITopPanel::SetFFButtonStatus(false);
    EXPECT_TRUE(UITopPanel::IsTimeControlDisabled());
    EXPECT_FALSE(panel->buttonPause.button->Interactable());
    TimeControl::PauseGame();
    // The handler is called directly, past the disabled button, so it must check the status
    // itself.
    panel->OnPauseButton();
    EXPECT_TRUE(TimeControl::IsPaused()) << "a press while time control is off does nothing";
    // Switches the same controls back on that SetFFButtonStatus switched off, so the next press
    // resumes the game.
    UITopPanel::SetTimeControlStatus(true);
    EXPECT_TRUE(panel->buttonPause.button->Interactable());
    panel->OnPauseButton();
    EXPECT_FALSE(TimeControl::IsPaused());
    EXPECT_FALSE(PauseHighlight());

    UITopPanel::SetOptionButtonStatus(false);
    EXPECT_FALSE(panel->buttonOption.button->Interactable());
    UITopPanel::SetOptionButtonStatus(true);
    EXPECT_TRUE(panel->buttonOption.button->Interactable());
    EXPECT_EQ(CountLog(engine::LogLevel::Info, "SetOptionButtonStatus False"), 1);
    // A lower bound only, because other code may switch the button on as well; the False line
    // above must come from this one call.
    EXPECT_GE(CountLog(engine::LogLevel::Info, "SetOptionButtonStatus True"), 1);
}

TEST_F(UITopPanelTest, APowerCoreRaisesTheBannerForItsTimeline) {
    engine::Object& banner = panel->canvasGainPowerCore->GetObject();
    EXPECT_FALSE(banner.ActiveSelf());
    EXPECT_FALSE(
        UITopPanel::GetBattleRoundText()->GetTransform().Parent()->GetObject().ActiveSelf());
    UITopPanel::GainPowerCore();
    struct Sample {
        float at;
        bool up;
    };
    float t = 0.0f;
    // The banner comes up about 1.5 s after the gain and has left by 5.6 s. The wide gap between
    // the last two samples leaves room for its fade.
    for (const Sample s :
         {Sample{1.4f, false}, Sample{1.6f, true}, Sample{4.4f, true}, Sample{5.6f, false}}) {
        RunFor(s.at - t, 0.05f);
        t = s.at;
        EXPECT_EQ(banner.ActiveSelf(), s.up) << "at " << s.at << " s";
    }
}

}  // namespace
}  // namespace Korvane

// The jump screen of the game scene: the running dots of its label, its particles, the new
// sector 4 s into the jump and the fade half a second after.
#include "ui/campaign/UIJumpScreen.h"

#include "platform/Object.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

#include "encounters/EncounterFixture.h"
#include "starmap/SMControl.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace Korvane {
namespace {

using Korvane_UI::UIJumpScreen;
using ::testing::ElementsAre;

constexpr float kFrame = 0.02f;

class UIJumpScreenTest : public EncounterTest {
protected:
    void SetUp() override {
        EncounterTest::SetUp();
        // The map is built over some frames, so the setup polls for up to 5 s until a location
        // exists. A fatal failure here skips the test body.
        ASSERT_TRUE(RunUntil([] { return SMControl::GetLocationCount() > 0; }, 5.0f, kFrame));
        RunFor(0.5f, kFrame);
        jump = UIJumpScreen::instance.Get();
        ASSERT_NE(jump, nullptr);
        ASSERT_FALSE(jump->thisObj->ActiveSelf()) << "the jump screen waits hidden";
        ASSERT_TRUE(jump->pSystem) << "the scene gives the jump its particles";
    }
    // The log count is cumulative, so a test takes a reading first and compares later readings
    // with it.
    int Generated() const { return CountLog(engine::LogLevel::Warning, "done generating map"); }

    UIJumpScreen* jump = nullptr;
};

TEST_F(UIJumpScreenTest, OneJumpFromTheDotsToTheFade) {
    const int before = Generated();
    UIJumpScreen::Show();
    EXPECT_TRUE(jump->showing);
    EXPECT_TRUE(jump->pSystem->IsPlaying());

    // The label's texts, with the time each one came up.
    struct Change {
        std::string text;
        float at;
    };
    // Seeded with the text present right after Show, so that the loop records later changes only
    // and entry 0 stands at time 0.
    std::vector<Change> changes{{jump->label->GetText(), 0.0f}};
    float t = 0.0f;
    // These samples and the ones below start at values the final checks reject, so a mark that the
    // loop never hits fails the test instead of passing unnoticed.
    bool particlesAt1_9 = false, particlesAt2_1 = true;
    int generatedAt3_9 = -1, generatedAt4_1 = -1;
    bool showingAt4_4 = false, showingAt4_6 = true;
    while (t < 5.0f) {
        // The frame runs before the clock is read, so t is the time already played when the
        // samples are taken.
        Step(kFrame);
        t += kFrame;
        if (jump->label->GetText() != changes.back().text)
            changes.push_back({jump->label->GetText(), t});
        // Summing 0.02 drifts a little from the exact mark. A window of half a frame either side
        // absorbs that and still matches a single frame per mark.
        const auto near = [t](float mark) { return std::abs(t - mark) < kFrame / 2; };
        if (near(1.9f)) particlesAt1_9 = jump->pSystem->IsPlaying();
        if (near(2.1f)) particlesAt2_1 = jump->pSystem->IsPlaying();
        if (near(3.9f)) generatedAt3_9 = Generated();
        if (near(4.1f)) generatedAt4_1 = Generated();
        if (near(4.4f)) showingAt4_4 = jump->showing;
        if (near(4.6f)) showingAt4_6 = jump->showing;
    }

    // Fatal, because the loop below indexes seven entries. The seventh text is due after six
    // changes of 0.3 s, at 1.8 s, well inside the jump.
    ASSERT_GE(changes.size(), 7u);
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < 7; ++i) texts.push_back(changes[i].text);
    EXPECT_THAT(texts, ElementsAre(". loading .", ".. loading ..", "... loading ...", ". loading .",
                                   ".. loading ..", "... loading ...", ". loading ."));
    // A change is seen only at the end of a frame, so a gap may be off by one frame; the extra
    // 0.001 covers float error.
    for (std::size_t i = 1; i < changes.size(); ++i)
        EXPECT_NEAR(changes[i].at - changes[i - 1].at, 0.3f, kFrame + 0.001f) << i;
    // The dots stop with the jump.
    EXPECT_LE(changes.back().at, 4.5f + kFrame);

    EXPECT_TRUE(particlesAt1_9);
    EXPECT_FALSE(particlesAt2_1);
    EXPECT_EQ(generatedAt3_9, before) << "no new sector before 4 s";
    EXPECT_EQ(generatedAt4_1, before + 1) << "the new sector 4 s into the jump";
    EXPECT_TRUE(showingAt4_4);
    EXPECT_FALSE(showingAt4_6);
    EXPECT_FALSE(jump->thisObj->ActiveSelf()) << "faded out 0.25 s after the jump";
    // Read again at the end of the 5 s run, to catch a second sector generated while the screen
    // fades.
    EXPECT_EQ(Generated(), before + 1);
}

TEST_F(UIJumpScreenTest, ThePauseMenuHoldsTheJump) {
    UIJumpScreen::Show();
    RunFor(1.0f, kFrame);
    const std::string label = jump->label->GetText();
    // RunFor keeps stepping frames at scale 0, and 6 s of them is longer than the whole jump. A
    // jump timed by unscaled time would have ended by the checks below.
    engine::Time::SetTimeScale(0.0f);
    RunFor(6.0f, kFrame);
    EXPECT_TRUE(jump->showing);
    EXPECT_EQ(jump->label->GetText(), label);
    engine::Time::SetTimeScale(1.0f);
    // With the second before the pause this makes 5 s of game time, past the end of the jump at
    // 4.5 s.
    RunFor(4.0f, kFrame);
    EXPECT_FALSE(jump->showing);
}

}  // namespace
}  // namespace Korvane

#include "core/TimeControl.h"

#include "core/CampaignFixture.h"
#include "platform/FramePacer.h"
#include "platform/headless/Headless.h"

namespace Korvane {

class TimeControlPacingTest : public CampaignTest {};

TEST_F(TimeControlPacingTest, CampaignMinutesDoNotDependOnTheFrameRate) {
    // The same 12 s of play as frames spinning at 1,000 per second, then paced at 60 per
    // second with the sleeps the pacer asks for.
    TimeControl::NewGame();
    TimeControl::ResumeGame();
    clock->duration = 1.0f;
    engine::Headless::RunFor(12.0f, 0.001f);
    const std::int32_t spinning = TimeControl::GetTotalMin();
    ASSERT_GT(spinning, 0);

    TimeControl::NewGame();
    TimeControl::ResumeGame();
    clock->duration = 1.0f;
    engine::FramePacer pacer;
    double now = 0.0, last = 0.0;
    pacer.Start(now, 60.0, false);
    while (now < 12.0 - 1e-9) {
        engine::Headless::Step(static_cast<float>(now - last));
        last = now;
        now += 0.0005;  // an idle frame's work
        now += pacer.AfterPresent(now);
    }
    engine::Headless::Step(static_cast<float>(now - last));
    EXPECT_NEAR(TimeControl::GetTotalMin(), spinning, 1);
}

}  // namespace Korvane

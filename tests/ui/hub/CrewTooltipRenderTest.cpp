// Pictures of the crew tooltip over the hub: an officer with perks of two departments, and a
// member without perks, whose panel shrinks to the skill lines.
#include "assets/GameSceneBuilder.h"
#include "core/KVCrew.h"
#include "core/KVCrewManager.h"
#include "core/KVCrewPerk.h"
#include "core/MainControl.h"
#include "platform/render/RenderTest.h"
#include "ui/campaign/UIEncounter.h"
#include "ui/campaign/UITutorial.h"
#include "ui/hub/UIHUB.h"
#include "ui/hub/UITooltipCrew.h"

#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

#include <memory>

namespace {

using Korvane::KVCrew;
using Korvane::KVCrewManager;
using Korvane::KVCrewPerk;
using namespace Korvane_UI;

constexpr float kFrame = 1.0f / 30.0f;

class CrewTooltipRenderTest : public RenderTest {
protected:
    // Every frame laid out as a drawn one (the tooltip reads the layout the previous frame's
    // drawing made); the screen drawn only for the pictures.
    CrewTooltipRenderTest() : RenderTest(Steps::Settle) {}
};

TEST_F(CrewTooltipRenderTest, AnOfficerWithPerksAndAMemberWithout) {
    if (!haveGl) GTEST_SKIP() << "no OpenGL context";
    engine::Time::SetFixedDeltaTime(0.02f);
    Korvane::MainControl::startNewGame = true;
    Korvane::GameSceneBuilder::Build();
    ASSERT_TRUE(RunUntil([] { return UIEncounter::IsShowing(); }, 3.0f, kFrame));
    UIEncounter::Hide();
    RunFor(0.3f, kFrame);
    UITutorial::SetShowTutorial(false);
    UITutorial::Hide();
    UIHUB::Show();
    RunFor(0.5f, kFrame);
    UITooltipCrew* tip = UITooltipCrew::instance.Get();
    ASSERT_NE(tip, nullptr);

    std::shared_ptr<KVCrew> officer = KVCrewManager::GetCrew(0);
    ASSERT_NE(officer, nullptr);
    officer->perkList.clear();
    officer->perkList.emplace_back(KVCrewPerk::GetPool(2)[0]);
    officer->perkList.emplace_back(KVCrewPerk::GetPool(3)[1]);
    // Placed by its top left corner in the middle of the screen, as the board places it by a
    // card's corner.
    const glm::vec3 at{400, 560, 0};
    // Asked for within a frame, as the board asks when the pointer enters a card: that frame's
    // drawing lays the texts out before the tooltip sizes itself on the next.
    UITooltipCrew::Show(officer, 1, at, 1, {0, 0, 0}, nullptr, 500, 22);
    SettleFrame();
    RunFor(0.1f, kFrame);
    ASSERT_EQ(tip->canvasGroup->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(tip->rectT->Size().y, tip->rectTPerk->Size().y + 150.0f);
    DrawFrame();
    SaveScreenshot("crew_tooltip_officer");

    auto plain = std::make_shared<KVCrew>(*officer);
    plain->perkList.clear();
    UITooltipCrew::Show(plain, -1, at, 1, {0, 0, 0}, nullptr, 500, 22);
    SettleFrame();
    RunFor(0.1f, kFrame);
    EXPECT_FLOAT_EQ(tip->rectT->Size().x, 200.0f);
    DrawFrame();
    SaveScreenshot("crew_tooltip_plain");
}

}  // namespace

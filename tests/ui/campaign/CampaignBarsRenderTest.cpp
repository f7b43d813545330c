// Pictures of the campaign's bars and banners over a generated sector: the star map with the
// top panel, the action bar and a hover tag; the upkeep tooltip; the contract board and its
// pop-up; the "Battle Won" and "Contract Failed" banners.
#include "platform/render/RenderTest.h"

#include "assets/GameSceneBuilder.h"
#include "core/MainControl.h"
#include "core/RscControl.h"
#include "core/TimeControl.h"
#include "quests/framework/Quest.h"
#include "quests/framework/QuestManager.h"
#include "starmap/SMControl.h"
#include "starmap/SMLocation.h"
#include "ui/campaign/UIContract.h"
#include "ui/campaign/UIContractBattleEndPopUp.h"
#include "ui/campaign/UIEncounter.h"
#include "ui/campaign/UIStarmap.h"
#include "ui/campaign/UITopPanel.h"
#include "ui/campaign/UITutorial.h"
#include "ui/hub/UIHUB.h"

#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "platform/render/Camera.h"
#include "platform/render/PngFile.h"

#include <string>

namespace Korvane {
namespace {

using namespace Korvane_UI;

class CampaignBarsRenderTest : public RenderTest {
protected:
    // Frames that only move the scene on draw nothing on the screen (see Steps::Settle).
    CampaignBarsRenderTest() : RenderTest(Steps::Settle) {}
    // The game scene with its first sector laid out and the clock stopped; some offers on the
    // board and a company with money to show.
    void Scene() {
        engine::Time::SetFixedDeltaTime(0.02f);
        MainControl::startNewGame = true;
        GameSceneBuilder::Build();
        ASSERT_TRUE(RunUntil([] { return SMControl::GetLocationCount() > 0; }, 5.0f, 0.02f));
        // The opening briefing is read and put away, with no tutorial page after it: the board
        // is opened from the star map.
        UITutorial::SetShowTutorial(false);
        ASSERT_TRUE(RunUntil([] { return UIEncounter::IsShowing(); }, 3.0f, 0.02f));
        UIEncounter::Hide();
        RunFor(0.5f, 0.1f);
        TimeControl::PauseGame();
        TimeControl::SetDay(3);
        TimeControl::SetHour(7);
        TimeControl::SetMin(5);
        QuestManager::enableJump = true;
        // Outbreak, Kidnapped CEO and Weapon Recovery, as the registry offers them after the
        // opening quest.
        QuestManager::completedQuest = {0};
        QuestManager::availableQuest = {2, 3, 4};
        UITutorial::showTutorial = false;  // no first page over the pictures
    }
    void Shot(const std::string& name) {
        DrawFrame();
        ASSERT_TRUE(engine::PngFile::Read(SaveScreenshot(name)));
    }
};

TEST_F(CampaignBarsRenderTest, StarMapBarsTooltipAndContractBoard) {
    if (!haveGl) GTEST_SKIP();
    Scene();
    UIStarmap::Show();
    UIStarmap::OnNewSMObj(SMControl::GetLocation(0));
    RunFor(0.4f, 0.1f);
    SMLocation* loc = SMControl::GetLocation(1);
    const glm::vec3 at = SMControl::GetCamera()->WorldToScreenPoint(loc->GetPos());
    engine::Input::Queue(engine::InputEvent::MouseMove({at.x, at.y}));
    Step(0.02f);
    Step(0.02f);
    ASSERT_TRUE(UIStarmap::instance->overlayItem.rootObj->ActiveSelf());
    Shot("bars_starmap");

    engine::Input::Queue(engine::InputEvent::MouseMove({2.0f, 2.0f}));
    Step(0.02f);
    UITopPanel::instance->OnHoverSupplyObj();
    for (int i = 0; i < 3; ++i) Step(0.02f);
    Shot("bars_upkeep_tooltip");
    UITopPanel::instance->OnExitSupplyObj();

    UIStarmap::instance->OnContractButton();
    RunFor(0.4f, 0.1f);
    UIContract::instance->OnItem(1);
    Step(0.02f);
    Shot("bars_contract_board");
    UIContract::instance->OnAcceptButton();
    Step(0.02f);
    Shot("bars_contract_popup");
}

TEST_F(CampaignBarsRenderTest, BattleWonAndContractFailedBanners) {
    if (!haveGl) GTEST_SKIP();
    Scene();
    UIStarmap::Show();
    RunFor(0.3f, 0.1f);
    UIContractBattleEndPopUp::ShowBattleEnd(true);
    RunFor(0.4f, 0.1f);
    Shot("bars_battle_won");
    // The contract's banner takes over the one still standing.
    UIContractBattleEndPopUp::ShowContractEnd(QuestManager::GetActiveQuest(), false);
    RunFor(1.5f, 0.1f);
    Shot("bars_contract_failed");
}

}  // namespace
}  // namespace Korvane

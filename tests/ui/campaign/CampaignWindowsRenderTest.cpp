// The campaign windows as the player sees them at 1280 x 720: the payout of a contract with the
// crew's bonus and the Greedy perk, the jump screen over the star map, the objective panel slid
// out at the right edge, and the hover preview over a hostile in a battle.
#include "assets/GameSceneBuilder.h"
#include "platform/render/RenderTest.h"

#include "core/KVCrew.h"
#include "core/KVCrewManager.h"
#include "core/MainControl.h"
#include "encounters/BattleGenerator.h"
#include "quests/contracts/Quest_SearchNDestroy.h"
#include "quests/framework/Quest.h"
#include "quests/framework/QuestManager.h"
#include "starmap/SMControl.h"
#include "tactics/battle/FactionManager.h"
#include "tactics/battle/GameControl.h"
#include "tactics/battle/TurnControl.h"
#include "tactics/grid/FogOfWar.h"
#include "tactics/grid/Grid.h"
#include "tactics/grid/GridManager.h"
#include "tactics/grid/Tile.h"
#include "tactics/units/Unit.h"
#include "ui/battle/UIInfoOverlay.h"
#include "ui/battle/UIObjective.h"
#include "ui/campaign/UIContractSummary.h"
#include "ui/campaign/UIEncounter.h"
#include "ui/campaign/UIJumpScreen.h"
#include "ui/campaign/UITutorial.h"
#include "ui/hub/UIHUB.h"

#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include "support/BattleDriver.h"

#include <memory>

namespace Korvane {
namespace {

constexpr float kFrame = 0.02f;

class CampaignWindowsRenderTest : public RenderTest {
protected:
    // Frames that only move the scene on draw nothing on the screen (see Steps::Settle).
    CampaignWindowsRenderTest() : RenderTest(Steps::Settle) {}
    void SetUp() override {
        RenderTest::SetUp();
        engine::Time::SetFixedDeltaTime(kFrame);
    }
    // The game scene of a new campaign, its first sector generated.
    bool BuildScene() {
        MainControl::startNewGame = true;
        GameSceneBuilder::Build();
        Step(kFrame);
        return RunUntil([] { return SMControl::GetLocationCount() > 0; }, 5.0f, kFrame);
    }
    // The star map settles (its first frames place the ship and the camera).
    void Settle() { RunFor(1.0f, kFrame); }
    void Pointer(glm::vec2 at) {
        engine::Input::Queue(engine::InputEvent::MouseMove(at));
        Step(kFrame);
    }
};

TEST_F(CampaignWindowsRenderTest, ThePayoutOfASecondContractWithGreedy) {
    if (!haveGl) GTEST_SKIP() << "no OpenGL context";
    ASSERT_TRUE(BuildScene());
    // The opening briefing and its tutorial pages are long put away when a second contract
    // pays out.
    Korvane_UI::UITutorial::SetShowTutorial(false);
    ASSERT_TRUE(RunUntil([] { return Korvane_UI::UIEncounter::IsShowing(); }, 3.0f, kFrame));
    Korvane_UI::UIEncounter::Hide();
    Settle();
    // A logistics officer of skill 50 with the Greedy perk: 5% and 15%.
    KVCrewManager::SetCrewList({});
    auto officer = std::make_shared<KVCrew>();
    officer->logistic = 50;
    officer->perkList.emplace_back(static_cast<int>(_CPerkType::Greedy));
    officer->SortPerkList();
    KVCrewManager::AddCrew(officer);
    KVCrewManager::AssignCrew(officer, _CrewAssignment::Logistic, 0);
    // Search And Destroy done as the second contract, the smugglers beaten: 220, 80 extra, and
    // 5% and 15% of the 300.
    const auto quest = QuestManager::GetQuest(Quest_SearchNDestroy::ID);
    Quest_SearchNDestroy::objective2 = 1;
    QuestManager::questIndex = Quest_SearchNDestroy::ID;
    QuestManager::completedQuest = {0, Quest_SearchNDestroy::ID};
    QuestManager::questCompleted = true;
    Korvane_UI::UIContractSummary::Show(quest);
    RunFor(0.4f, kFrame);
    const auto* summary = Korvane_UI::UIContractSummary::instance.Get();
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->base, 220);
    EXPECT_EQ(summary->extra, 80);
    EXPECT_EQ(summary->lbValueTotal->GetText(), "360");
    DrawFrame();
    SaveScreenshot("contract_summary");
}

TEST_F(CampaignWindowsRenderTest, TheJumpOverTheStarMap) {
    if (!haveGl) GTEST_SKIP() << "no OpenGL context";
    ASSERT_TRUE(BuildScene());
    Settle();
    Korvane_UI::UIJumpScreen::Show();
    RunFor(1.0f, kFrame);
    const auto* jump = Korvane_UI::UIJumpScreen::instance.Get();
    ASSERT_NE(jump, nullptr);
    EXPECT_GT(jump->pSystem->ParticleCount(), 50);
    DrawFrame();
    SaveScreenshot("jump_screen");
}

TEST_F(CampaignWindowsRenderTest, TheObjectivePanelOutAtTheRightEdge) {
    if (!haveGl) GTEST_SKIP() << "no OpenGL context";
    ASSERT_TRUE(BuildScene());
    Settle();
    Pointer({static_cast<float>(engine::Screen::Width()) - 4.0f, 100.0f});
    RunFor(0.5f, kFrame);
    const auto* objective = engine::FindFirstOfType<Korvane_UI::UIObjective>();
    ASSERT_NE(objective, nullptr);
    EXPECT_FLOAT_EQ(objective->uiObj.rectT->LocalPosition().x, 0.0f);
    DrawFrame();
    SaveScreenshot("objective_panel");
}

TEST_F(CampaignWindowsRenderTest, TheHoverPreviewOverAHostileInRange) {
    if (!haveGl) GTEST_SKIP() << "no OpenGL context";
    ASSERT_TRUE(BuildScene());
    BattleGenerator::GenerateHostile(1, 1.0f, {0.25f, 0.25f, 0.25f, 0.25f});
    MainControl::SetInBattle();
    MainControl::LaunchBattle(false);
    ASSERT_TRUE(
        RunUntil([] { return MainControl::IsBattleStarted() && TurnControl::IsPlayerTurn(); },
                 10.0f, kFrame));
    RunFor(0.5f, kFrame);
    const auto mine = FactionManager::GetAllUnitsOfFaction(0);
    const auto theirs = FactionManager::GetAllUnitsOfFaction(1);
    ASSERT_FALSE(mine.empty() || theirs.empty());
    Unit* me = mine.front();
    GridManager::OnTile(me->tile.Get());
    ASSERT_EQ(GameControl::GetSelectedUnit(), me);
    // A hostile steps into reach, where the unit sees it.
    Tile* near = testing::StepIntoReach(*me, *theirs.front(), std::min(2, me->GetAttackRange()));
    ASSERT_NE(near, nullptr);
    RunFor(0.3f, kFrame);
    GridManager::NewHoveredTile(near);
    RunFor(0.2f, kFrame);
    const auto* overlay = Korvane_UI::UIInfoOverlay::instance.Get();
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(overlay->overlayRectT->GetObject().ActiveSelf());
    EXPECT_FALSE(overlay->lbHitChance->GetText().empty());
    DrawFrame();
    SaveScreenshot("hover_preview");
}

}  // namespace
}  // namespace Korvane

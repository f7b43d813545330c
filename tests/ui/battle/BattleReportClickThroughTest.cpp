// A seeded battle won by the player, who then salvages the mech it lost and continues through
// both pages of the report with the pointer, back to the campaign.
#include "core/KVUnit.h"
#include "core/KVUnitManager.h"
#include "core/RewardGenerator.h"
#include "core/RscControl.h"
#include "tactics/battle/FactionManager.h"
#include "tactics/battle/GameControl.h"
#include "ui/battle/BattleScreenFixture.h"
#include "ui/battle/UIBattleReport.h"
#include "ui/battle/UIUnitOverlay.h"
#include "ui/battle/UIUnitOverlayManager.h"

#include "platform/Object.h"
#include "platform/Settings.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include "support/BattleReportReader.h"
#include "support/KorvaneTest.h"

#include <string>

namespace Korvane {
namespace {

using Korvane_UI::UIBattleReport;

class BattleReportClickThroughTest : public testing::BattleScreenFixture<KorvaneTest> {
protected:
    // A shot that takes the whole hull.
    static void Kill(Unit& u) { u.ApplyDamage(u.HP + 100.0f, false, false, false, true); }
};

TEST_F(BattleReportClickThroughTest, WinSalvageTheLostMechAndContinueThroughBothPages) {
    // A player with the tutorial pages switched off: none covers the report.
    engine::Settings::SetInt("Tutorial", 0);
    ASSERT_TRUE(Launch(testing::Ground::Plain));
    const auto mine = FactionManager::GetAllUnitsOfFaction(0);
    ASSERT_GE(mine.size(), 2u);
    const auto lost = mine.front()->GetKVUnit();
    ASSERT_NE(lost, nullptr);
    // Every unit of the battle has its one bar set.
    const auto* bars = Korvane_UI::UIUnitOverlayManager::instance.Get();
    ASSERT_NE(bars, nullptr);
    EXPECT_EQ(bars->GetObject().GetComponentsInChildren<Korvane_UI::UIUnitOverlay>().size(),
              FactionManager::GetAllUnit().size());

    // One of the squad falls, then every hostile: the battle is won.
    Kill(*mine.front());
    RunFor(1.0f, testing::kBattleFrame);
    for (Unit* u : FactionManager::GetAllUnitsOfFaction(1)) Kill(*u);
    ASSERT_TRUE(RunUntil([] { return testing::BattleReportReader::IsOpen(); }, 10.0f,
                         testing::kBattleFrame));
    ASSERT_TRUE(GameControl::GetBattleWon());
    UIBattleReport& report = *UIBattleReport::instance;
    RunFor(0.3f, testing::kBattleFrame);  // the page's fade in

    int row = -1;
    for (int i = 0; i < static_cast<int>(report.itemList.size()); ++i)
        if (KVUnitManager::GetPlayerUnit(i) == lost) row = i;
    ASSERT_GE(row, 0);
    EXPECT_NE(report.itemList[row].labelAlt->GetText().find("Destroyed"), std::string::npos);
    RscControl::ResetValue(200, RscControl::GetParts(), RscControl::GetSupplies());
    const engine::Object& salvage = *report.salvageButtonList[row].rootObj;
    ASSERT_TRUE(salvage.ActiveInHierarchy());
    // The price shows while the pointer rests on the button.
    engine::Input::Queue(engine::InputEvent::MouseMove(ScreenOf(salvage)));
    Step(testing::kBattleFrame);
    EXPECT_NE(report.lbSalvageCost->GetText().find("20-credits"), std::string::npos);
    Primary(ScreenOf(salvage));
    EXPECT_EQ(RscControl::GetCredits(), 180);
    EXPECT_NE(report.itemList[row].labelAlt->GetText().find("Salvaged"), std::string::npos);
    EXPECT_FALSE(salvage.ActiveInHierarchy());

    // Continue: the rewards of the won battle.
    ASSERT_TRUE(RewardGenerator::HasReward());
    const int parts =
        RscControl::GetParts() + RewardGenerator::rewardParts + RewardGenerator::hoarderParts;
    Click(report.buttonContinueBattle);
    RunFor(0.3f, testing::kBattleFrame);
    ASSERT_TRUE(report.canvasSalvage->GetObject().ActiveSelf());
    EXPECT_FALSE(report.canvasBattle->GetObject().ActiveSelf());
    EXPECT_TRUE(GameControl::instance->waitingForUI);
    // Continue again: granted, released, and the campaign comes back.
    Click(report.buttonContinueSalvage);
    EXPECT_EQ(RscControl::GetParts(), parts);
    ASSERT_TRUE(RunUntil([] { return !GameControl::instance; }, 5.0f, testing::kBattleFrame));
    EXPECT_FALSE(MainControl::IsInBattle());
    EXPECT_EQ(KVUnitManager::GetPlayerUnit(row), lost) << "the salvaged wreck stays";
    EXPECT_FLOAT_EQ(lost->status, -1.0f);
}

}  // namespace
}  // namespace Korvane

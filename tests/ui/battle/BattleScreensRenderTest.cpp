// The battle as the player sees it with the unit bars and floating texts, on one environment
// of each kind (open space, plain ground, ground with buildings), and the two pages of the
// battle report after a won battle with a lost mech.
#include "platform/render/RenderTest.h"

#include "core/KVUnitManager.h"
#include "core/RscControl.h"
#include "tactics/battle/FactionManager.h"
#include "tactics/battle/GameControl.h"
#include "tactics/grid/GridManager.h"
#include "tactics/units/Unit.h"
#include "ui/battle/BattleScreensFixture.h"
#include "ui/battle/TextOverlay.h"
#include "ui/battle/UIBattleReport.h"
#include "ui/battle/UIUnitOverlay.h"
#include "ui/battle/UIUnitOverlayManager.h"

#include "platform/Object.h"
#include "platform/render/Screen.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include "support/BattleReportReader.h"

#include <string>
#include <vector>

namespace Korvane {
namespace {

class BattleScreensRenderTest : public BattleScreensTest<RenderTest>,
                                public ::testing::WithParamInterface<int> {};

// Every frame of a render test is drawn: the waits go in long frames.
constexpr float kWait = 0.1f;

// The luminance the eye reads.
float Luma(const glm::vec4& c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

TEST_P(BattleScreensRenderTest, BarsAndTextsReadOnTheGround) {
    if (!haveGl) GTEST_SKIP() << "no OpenGL context";
    const Ground kind = static_cast<Ground>(GetParam());
    const char* names[] = {"space", "ground", "buildings"};
    ASSERT_TRUE(Launch(kind, 7, kWait));
    const auto mine = FactionManager::GetAllUnitsOfFaction(0);
    const auto theirs = FactionManager::GetAllUnitsOfFaction(1);
    ASSERT_FALSE(mine.empty() || theirs.empty());
    GridManager::OnTile(mine.front()->tile.Get());
    // A hostile and one of the squad hit, a repair and a notice: the bars move and the texts
    // rise.
    theirs.front()->ApplyDamage(2.0f, false, false, false, true);
    mine.back()->ApplyDamage(1.0f, true, false, false, true);
    mine.back()->Overwatch(true);
    Korvane_UI::TextOverlay(mine.front()->GetTransform().Position() + glm::vec3(0, 1.5f, 0),
                            "Overwatch", 1.0f);
    RunFor(0.12f, kFrame);
    DrawFrame();
    SaveScreenshot(std::string("battle_bars_") + names[GetParam()]);

    // Every bar set of a unit on the field stands on the screen, its hull fill clearly lighter
    // than the plate behind it.
    const auto sets = Korvane_UI::UIUnitOverlayManager::instance->GetObject()
                          .GetComponentsInChildren<Korvane_UI::UIUnitOverlay>();
    ASSERT_EQ(sets.size(), FactionManager::GetAllUnit().size());
    int checked = 0;
    for (const Korvane_UI::UIUnitOverlay* s : sets) {
        const engine::UiRect hp =
            s->sliderHP.imgFG->GetObject().GetComponent<engine::RectTransform>()->ScreenBounds();
        const glm::vec2 c(hp.x + 4.0f, hp.y + hp.height / 2.0f);
        if (c.x < 0 || c.y < 0 || c.x >= engine::Screen::Width() || c.y >= engine::Screen::Height())
            continue;
        const glm::vec4 fill = ScreenPixel(static_cast<int>(c.x), static_cast<int>(c.y));
        const engine::UiRect plate = s->GetTransform()
                                         .Find("Plate")
                                         ->GetObject()
                                         .GetComponent<engine::RectTransform>()
                                         ->ScreenBounds();
        const glm::vec4 back =
            ScreenPixel(static_cast<int>(plate.x + 2), static_cast<int>(plate.y + 2));
        EXPECT_GT(Luma(fill) - Luma(back), 0.3f) << s->unit->unitName;
        ++checked;
    }
    EXPECT_GE(checked, 2);
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfGround, BattleScreensRenderTest, ::testing::Values(0, 1, 2));

class BattleReportRenderTest : public BattleScreensTest<RenderTest> {};

TEST_F(BattleReportRenderTest, BothPagesAfterAWonBattle) {
    if (!haveGl) GTEST_SKIP() << "no OpenGL context";
    ASSERT_TRUE(Launch(Ground::Plain, 7, kWait));
    const auto mine = FactionManager::GetAllUnitsOfFaction(0);
    ASSERT_GE(mine.size(), 2u);
    mine.back()->HP = mine.back()->HPFull * 0.456f;
    Kill(*mine.front());
    RunFor(1.0f, kWait);
    for (Unit* u : FactionManager::GetAllUnitsOfFaction(1)) Kill(*u);
    ASSERT_TRUE(RunUntil([] { return testing::BattleReportReader::IsOpen(); }, 10.0f, kWait));
    Korvane_UI::UIBattleReport& report = *Korvane_UI::UIBattleReport::instance;
    RunFor(0.3f, kFrame);
    for (std::size_t i = 0; i < report.salvageButtonList.size(); ++i)
        if (report.salvageButtonList[i].rootObj->ActiveInHierarchy())
            report.OnHoverSalvageButton(report.salvageButtonList[i].rootObj.Get());
    DrawFrame();
    SaveScreenshot("battle_report_status");

    RscControl::ResetValue(200, RscControl::GetParts(), RscControl::GetSupplies());
    while (!report.canvasSalvage->Interactable() && testing::BattleReportReader::Read(true))
        Step(kFrame);
    RunFor(0.3f, kFrame);
    ASSERT_TRUE(report.canvasSalvage->GetObject().ActiveSelf());
    DrawFrame();
    SaveScreenshot("battle_report_rewards");
}

}  // namespace
}  // namespace Korvane

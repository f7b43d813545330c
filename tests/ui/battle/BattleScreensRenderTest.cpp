// The battle as the player sees it with the unit bars and floating texts, on one environment
// of each kind (open space, plain ground, ground with buildings), and on the plain ground then
// the two pages of the battle report after the battle is won with a mech lost.
#include "platform/render/RenderTest.h"

#include "core/KVUnitManager.h"
#include "core/RscControl.h"
#include "presentation/TextOverlay.h"
#include "tactics/battle/Dravik.h"
#include "tactics/battle/FactionManager.h"
#include "tactics/battle/GameControl.h"
#include "tactics/grid/GridManager.h"
#include "tactics/units/Unit.h"
#include "ui/battle/BattleScreenFixture.h"
#include "ui/battle/UIBattleReport.h"
#include "ui/battle/UIUnitOverlay.h"
#include "ui/battle/UIUnitOverlayManager.h"
#include "ui/campaign/UITopPanel.h"

#include "platform/Object.h"
#include "platform/Settings.h"
#include "platform/render/Screen.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include "support/BattleReportReader.h"

#include <string>
#include <vector>

namespace Korvane {
namespace {

// Waits go in long frames: each frame of a launched battle costs much under the renderer.
constexpr float kWait = 0.1f;

// A shot that takes the whole hull.
void Kill(Unit& u) {
    u.ApplyDamage(u.HP + 100.0f, false, false, false, true);
}

class BattleScreensRenderTest : public testing::BattleScreenFixture<RenderTest>,
                                public ::testing::WithParamInterface<int> {
protected:
    // Frames that only move the scene on draw nothing on the screen (see Steps::Settle).
    BattleScreensRenderTest() : BattleScreenFixture(Steps::Settle) {}

    // The battle won with one of the squad lost: the report's status page with the salvage
    // price showing, then its reward page.
    void ShootReport() {
        const auto mine = Mine();
        ASSERT_GE(mine.size(), 2u);
        mine.back()->HP = mine.back()->HPFull * 0.456f;
        Kill(*mine.front());
        RunFor(1.0f, kWait);
        for (Unit* u : Theirs()) Kill(*u);
        ASSERT_TRUE(RunUntil([] { return testing::BattleReportReader::IsOpen(); }, 10.0f, kWait));
        Korvane_UI::UIBattleReport& report = *Korvane_UI::UIBattleReport::instance;
        RunFor(0.3f, testing::kBattleFrame);
        for (const auto& b : report.salvageButtonList)
            if (b.rootObj->ActiveInHierarchy()) report.OnHoverSalvageButton(b.rootObj.Get());
        DrawFrame();
        SaveScreenshot("battle_report_status");

        RscControl::ResetValue(200, RscControl::GetParts(), RscControl::GetSupplies());
        while (!report.canvasSalvage->Interactable() && testing::BattleReportReader::Read(true))
            Step(testing::kBattleFrame);
        RunFor(0.3f, testing::kBattleFrame);
        ASSERT_TRUE(report.canvasSalvage->GetObject().ActiveSelf());
        // The top panel's objective box, on the campaign's canvas over the battle's, leaves
        // the window's corner free.
        const engine::Transform* window = report.canvasSalvage->GetTransform().Find("Window");
        ASSERT_NE(window, nullptr);
        const engine::UiRect w =
            window->GetObject().GetComponent<engine::RectTransform>()->ScreenBounds();
        const engine::UiRect box = Korvane_UI::UITopPanel::instance->objectiveT->ScreenBounds();
        EXPECT_FALSE(w.x < box.x + box.width && box.x < w.x + w.width && w.y < box.y + box.height &&
                     box.y < w.y + w.height)
            << "the objective box covers the rewards window's corner";
        DrawFrame();
        SaveScreenshot("battle_report_rewards");
    }
};

// The luminance the eye reads.
float Luma(const glm::vec4& c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

TEST_P(BattleScreensRenderTest, BarsAndTextsReadOnTheGround) {
    if (!haveGl) GTEST_SKIP() << "no OpenGL context";
    const auto kind = static_cast<testing::Ground>(GetParam());
    const char* names[] = {"space", "ground", "buildings"};
    engine::Settings::SetInt("Tutorial", 0);  // no page over the battle
    ASSERT_TRUE(Launch(kind));
    const auto mine = Mine();
    const auto theirs = Theirs();
    ASSERT_FALSE(mine.empty() || theirs.empty());
    Primary(mine.front()->tile.Get());
    // A hostile and one of the squad hit, a repair and a notice: the bars move and the texts
    // rise.
    theirs.front()->ApplyDamage(2.0f, false, false, false, true);
    mine.back()->ApplyDamage(1.0f, true, false, false, true);
    mine.back()->Overwatch(true);
    Korvane_UI::TextOverlay(mine.front()->GetTransform().Position() + glm::vec3(0, 1.5f, 0),
                            "Overwatch", 1.0f);
    RunFor(0.12f, testing::kBattleFrame);
    DrawFrame();
    SaveScreenshot(std::string("battle_bars_") + names[GetParam()]);

    // Every bar set of a unit on the field that the player sees stands on the screen, its hull
    // fill clearly lighter than the plate behind it; a hostile the fog hides shows none.
    const auto sets = Korvane_UI::UIUnitOverlayManager::instance->GetObject()
                          .GetComponentsInChildren<Korvane_UI::UIUnitOverlay>();
    ASSERT_EQ(sets.size(), FactionManager::GetAllUnit().size());
    int checked = 0;
    for (const Korvane_UI::UIUnitOverlay* s : sets) {
        if (s->unit->GetObject().Layer() == Dravik::GetLayerUnitInvisible()) {
            EXPECT_TRUE(s->unit->isAIUnit) << s->unit->unitName;
            EXPECT_EQ(engine::CanvasGroup::AlphaFor(s->GetObject()), 0.0f) << s->unit->unitName;
            continue;
        }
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
    if (kind == testing::Ground::Plain) ShootReport();
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfGround, BattleScreensRenderTest, ::testing::Values(0, 1, 2));

}  // namespace
}  // namespace Korvane

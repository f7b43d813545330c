/*
 * Drives a stat panel built by hand and checks what it draws for one mech and for a comparison
 * with another. The fixture makes a canvas and a panel object, puts a fresh bar in each of nine
 * slots and calls Init; the tests then pass units to Show and, for the preview, to ShowDifference
 * and ClearDifference. Show has to come first, because the preview is measured against the mech
 * already shown. Results are read from the bars' labels and sliders without running a frame.
 */
#include "ui/hub/UIMechStatsDisplay.h"

#include "assets/InterfaceRoot.h"
#include "assets/UiKit.h"
#include "core/KVUnit.h"

#include "platform/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include "core/RosterFixture.h"

#include <string>
#include <vector>

namespace Korvane {
namespace {

using Korvane_UI::UIMechStatsDisplay;
using Korvane_UI::UIStatsItem;

// A stat panel with every bar but the initiative bar, as the editor's scene gives it.
class MechStatsDisplayTest : public RosterTest {
protected:
    void SetUp() override {
        RosterTest::SetUp();
        Start();
        engine::Canvas& canvas = UiKit::MakeCanvas("Canvas", nullptr, 0);
        engine::Object& panelObj =
            UiKit::Box("Stats", canvas.GetObject().GetTransform(), {0, 0}, {320, 320}).GetObject();
        stats = &panelObj.AddComponent<UIMechStatsDisplay>();
        // Each slot gets its bar before Init runs, so Init finds the nine bars in place. The
        // initiative slot keeps its default value, which the first test checks at its end.
        for (UIStatsItem* item : Bars()) {
            *item = UIStatsItem(&InterfaceRoot::StatBar(panelObj.GetTransform(), "Bar"));
            item->rootObj->SetActive(true);
        }
        stats->Init();
    }
    std::vector<UIStatsItem*> Bars() const {
        return {&stats->itemHull,   &stats->itemShield,      &stats->itemAttack,
                &stats->itemDefend, &stats->itemDamageHP,    &stats->itemDamageSH,
                &stats->itemPower,  &stats->itemAttackRange, &stats->itemMoveRange};
    }
    static std::string Text(const UIStatsItem& item) { return item.label->GetText(); }

    UIMechStatsDisplay* stats = nullptr;
};

TEST_F(MechStatsDisplayTest, BarsTakeTheirMaximaAndShowTheMech) {
    KVUnit unit(0);
    unit.hull = 10;
    unit.shield = 6;
    unit.attack = 70;
    unit.defend = 50;
    unit.damageMax = 5;
    unit.damageSHMax = 2;
    unit.power = 15;
    unit.aRange = 3;
    unit.mRange = 4;
    stats->Show(unit);
    struct Row {
        const UIStatsItem* item;
        float maximum;
        std::string shown;
        float fraction;
    };
    // The fraction is the stat divided by the bar's maximum: hull 10 of 25 gives 0.4, move range 4
    // of 6 about 0.667.
    const std::vector<Row> rows = {
        {&stats->itemHull, 25, "10", 0.4f},        {&stats->itemShield, 12, "6", 0.5f},
        {&stats->itemAttack, 100, "70", 0.7f},     {&stats->itemDefend, 100, "50", 0.5f},
        {&stats->itemDamageHP, 10, "5", 0.5f},     {&stats->itemDamageSH, 10, "2", 0.2f},
        {&stats->itemPower, 30, "15", 0.5f},       {&stats->itemAttackRange, 6, "3", 0.5f},
        {&stats->itemMoveRange, 6, "4", 4.0f / 6},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.shown);
        EXPECT_FLOAT_EQ(r.item->maxValue, r.maximum);
        EXPECT_EQ(Text(*r.item), r.shown);
        // The first slider holds the normalised fraction, not the raw stat; the tolerance allows
        // for values such as 4/6 that have no exact float.
        EXPECT_NEAR(r.item->slider1->Value(), r.fraction, 1e-5f);
    }
    // The initiative bar is not in the scene and nothing reaches for it.
    EXPECT_FALSE(stats->itemInitiative.rootObj);
}

TEST_F(MechStatsDisplayTest, DifferencesMarkOnlyChangedBattleBarsAndClearBack) {
    KVUnit shown(0);
    stats->Show(shown);
    KVUnit candidate(0);
    candidate.hull = shown.hull + 3;
    candidate.aRange = shown.aRange - 1;
    candidate.power = shown.power + 8;  // the power bar takes no part in previews
    stats->ShowDifference(candidate);

    // The label shows the candidate's own value, not the change: 40ff40ff wraps a rise (hull + 3),
    // ff4040ff a drop (range - 1).
    EXPECT_EQ(Text(stats->itemHull),
              "<color=#40ff40ff>" + std::to_string(candidate.hull) + "</color>");
    EXPECT_EQ(Text(stats->itemAttackRange),
              "<color=#ff4040ff>" + std::to_string(candidate.aRange) + "</color>");
    EXPECT_TRUE(stats->itemHull.slider2->GetObject().ActiveSelf());
    // The second slider is active only on a bar with a previewed change. Power is in this list
    // although the candidate has 8 more of it.
    for (const UIStatsItem* unchanged :
         {&stats->itemShield, &stats->itemAttack, &stats->itemDefend, &stats->itemDamageHP,
          &stats->itemDamageSH, &stats->itemMoveRange, &stats->itemPower}) {
        EXPECT_FALSE(unchanged->slider2->GetObject().ActiveSelf());
    }
    EXPECT_EQ(Text(stats->itemPower), std::to_string(shown.power));

    stats->ClearDifference();
    // Clearing must also bring back the plain numbers, without colour tags, of the mech last given
    // to Show.
    for (const UIStatsItem* item : Bars()) EXPECT_FALSE(item->slider2->GetObject().ActiveSelf());
    EXPECT_EQ(Text(stats->itemHull), std::to_string(shown.hull));
    EXPECT_EQ(Text(stats->itemAttackRange), std::to_string(shown.aRange));
}

}  // namespace
}  // namespace Korvane

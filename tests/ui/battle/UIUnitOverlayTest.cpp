// Unit bars: one bar set per unit, the hull bar's length by full hull, the loss marker and the
// smooth gain, the shield's aim and pulse, the action pips and the overwatch icon, the bars of
// a hostile the fog hides, and the bar set that hides once its unit is gone.
#include "ui/battle/UIUnitOverlay.h"

#include "assets/BattleReportAssets.h"
#include "assets/UiKit.h"
#include "tactics/battle/Dravik.h"
#include "tactics/battle/FactionManager.h"
#include "tactics/units/Unit.h"
#include "ui/battle/UIUnitOverlayManager.h"

#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include "support/KorvaneTest.h"

#include <glm/ext/scalar_constants.hpp>

#include <cmath>
#include <vector>

namespace Korvane {
namespace {

using Korvane_UI::UIUnitOverlay;
using Korvane_UI::UIUnitOverlayManager;

// The waits in the loss and repair tests are counted in steps of this length.
constexpr float kFrame = 0.02f;

// Units here are bare components with no battle around them. A bar set is made by raising an event
// of Dravik; after that the tests change the unit's fields directly and step a frame, because the
// bars read the unit again each frame and no event announces a change.
class UIUnitOverlayTest : public KorvaneTest {
protected:
    void SetUp() override {
        KorvaneTest::SetUp();
        engine::Canvas& canvas = UiKit::MakeCanvas("BattleCanvas", nullptr, -1);
        BattleReportAssets::BuildWorldOverlays(canvas.GetTransform());
        Step(kFrame);
        manager = UIUnitOverlayManager::instance.Get();
        ASSERT_NE(manager, nullptr);
        // The template is not part of what Sets() returns: two units give exactly two sets.
        ASSERT_FALSE(manager->overlayObj->ActiveSelf()) << "the template stays hidden";
    }

    // The unit starts at full hull. A test that needs a damaged unit from the start must lower HP
    // before calling Bars, or the change is animated.
    Unit& MakeUnit(float hpFull, bool ai = false) {
        Unit& u = engine::Object::Create("Unit").AddComponent<Unit>();
        u.HPFull = hpFull;
        u.HP = hpFull;
        u.isAIUnit = ai;
        return u;
    }
    // The bar set made for a unit through the battle's new-unit event.
    UIUnitOverlay& Bars(Unit& u) {
        Dravik::onNewUnitE.Raise(&u);
        auto sets = Sets();
        for (UIUnitOverlay* s : sets)
            if (s->unit.Get() == &u) return *s;
        // ADD_FAILURE is used because the ASSERT macros return nothing and so cannot stand in a
        // function that returns a reference.
        ADD_FAILURE() << "no bar set";
        return *sets.front();
    }
    // Every bar set, hidden ones too, in the order they were made.
    std::vector<UIUnitOverlay*> Sets() const {
        // Passing true includes inactive objects, which is needed to find a set after it has
        // hidden.
        return manager->GetObject().GetComponentsInChildren<UIUnitOverlay>(true);
    }
    static float Value(const Korvane_UI::OverlaySlider& s) { return s.slider->Value(); }
    // The marker holds the size of the loss, not the old level: going from 10 to 6 of 10 gives a
    // value of 0.6 and a marker of 0.4.
    static float Marker(const Korvane_UI::OverlaySlider& s) { return s.sliderSub->Value(); }

    UIUnitOverlayManager* manager = nullptr;
};

TEST_F(UIUnitOverlayTest, TheHullBarGrowsWithFullHullUpToFivePointsThenScalesDown) {
    struct Case {
        float hpFull, length, scale;
    };
    // The length is 32 per hull point, and above five points the scale falls as 0.85 x 5 / hull.
    // Ten points give 320 x 0.425 = 136, the same width on screen as five points with 160 x 0.85,
    // so big units get finer divisions and not a wider bar.
    for (const Case c : {Case{2, 64, 0.85f}, Case{5, 160, 0.85f}, Case{10, 320, 0.425f}}) {
        UIUnitOverlay& bars = Bars(MakeUnit(c.hpFull));
        const auto* hp = bars.sliderHP.rectT.Get();
        EXPECT_FLOAT_EQ(hp->Size().x, c.length) << c.hpFull;
        EXPECT_FLOAT_EQ(hp->GetTransform().LocalScale().x, c.scale) << c.hpFull;
        EXPECT_FLOAT_EQ(hp->GetTransform().LocalScale().y, 0.6f);
        const auto* marker =
            bars.sliderHP.sliderSub->GetObject().GetComponent<engine::RectTransform>();
        // The marker must have the bar's length, or the same fraction would cover a different
        // width on each.
        EXPECT_FLOAT_EQ(marker->Size().x, c.length) << c.hpFull;
        EXPECT_FLOAT_EQ(bars.sliderAlt1.rootObj->GetTransform().LocalScale().x, 0.75f);
        EXPECT_FALSE(bars.sliderAlt2.rootObj->ActiveSelf());
        EXPECT_EQ(bars.GetObject().Name(), "UnitOverlay");
    }
}

TEST_F(UIUnitOverlayTest, ALossDropsAtOnceAndItsMarkerShrinksAway) {
    Unit& u = MakeUnit(10);
    UIUnitOverlay& bars = Bars(u);
    u.HP = 6;
    Step(kFrame);
    EXPECT_FLOAT_EQ(Value(bars.sliderHP), 0.6f);
    // The tolerance leaves room for the shrinking that may already have begun in this first frame.
    EXPECT_NEAR(Marker(bars.sliderHP), 0.4f, 0.03f);
    // At 0.18 s the marker must be partly gone, which rules out both a jump and a stall; at 0.42 s
    // it must be exactly zero.
    RunFor(0.16f, kFrame);
    EXPECT_GT(Marker(bars.sliderHP), 0.05f);
    EXPECT_LT(Marker(bars.sliderHP), 0.3f);
    RunFor(0.24f, kFrame);
    EXPECT_FLOAT_EQ(Marker(bars.sliderHP), 0.0f);
    EXPECT_FLOAT_EQ(Value(bars.sliderHP), 0.6f);
}

TEST_F(UIUnitOverlayTest, ARepairFillsSmoothlyWithoutAMarker) {
    Unit& u = MakeUnit(10);
    // Set before the bars exist, so they open at 0.5 without filling up to it.
    u.HP = 5;
    UIUnitOverlay& bars = Bars(u);
    EXPECT_FLOAT_EQ(Value(bars.sliderHP), 0.5f);
    u.HP = 8;
    Step(kFrame);
    RunFor(0.16f, kFrame);
    // At 0.18 s the bar must lie clearly between 0.5 and 0.8. A gain moves the bar itself, unlike
    // a loss, which moves only the marker.
    EXPECT_GT(Value(bars.sliderHP), 0.55f);
    EXPECT_LT(Value(bars.sliderHP), 0.78f);
    RunFor(0.24f, kFrame);
    EXPECT_FLOAT_EQ(Value(bars.sliderHP), 0.8f);
    EXPECT_FLOAT_EQ(Marker(bars.sliderHP), 0.0f);
}

TEST_F(UIUnitOverlayTest, TheShieldAimsAtPointsOverTenAndPulsesWhileDisabled) {
    Unit& u = MakeUnit(5);
    u.SH = 15;
    UIUnitOverlay& bars = Bars(u);
    // 15 / 10 = 1.5, so the aim may pass 1, and the full hull of 5 plays no part in it.
    EXPECT_FLOAT_EQ(bars.targetSHValue, 1.5f);
    EXPECT_FLOAT_EQ(bars.sliderAlt1.imgFG->Color().a, 1.0f);
    u.activeKVEffect.disableShield = true;
    float lo = 1.0f, hi = 0.0f;
    // The pulse repeats every 1 / 1.5 s, about 0.67 s, and 40 frames cover 0.8 s, so both its low
    // of 0.25 and its high of 0.95 are passed closely enough for the bounds below.
    for (int i = 0; i < 40; ++i) {
        Step(kFrame);
        // Read after the step, so that the expected alpha uses the same clock value as the frame
        // just drawn.
        const float t = static_cast<float>(engine::Time::TimeSinceStart());
        const float a = bars.sliderAlt1.imgFG->Color().a;
        EXPECT_NEAR(a, std::abs(std::sin(t * 1.5f * glm::pi<float>())) * 0.7f + 0.25f, 1e-5f);
        lo = std::min(lo, a);
        hi = std::max(hi, a);
    }
    EXPECT_LT(lo, 0.35f);
    EXPECT_GT(hi, 0.85f);
    u.activeKVEffect.disableShield = false;
    Step(kFrame);
    EXPECT_FLOAT_EQ(bars.sliderAlt1.imgFG->Color().a, 1.0f);
}

TEST_F(UIUnitOverlayTest, PipsShowThePlayersActionsAndTheIconItsOverwatch) {
    struct Case {
        bool ai;
        int actions;
        bool pip1, pip2;
    };
    // The first pip needs two actions and the second needs one, so spending an action puts out the
    // first. An AI unit shows neither, even with both actions left.
    const std::vector<Case> cases = {{false, 2, true, true},
                                     {false, 1, false, true},
                                     {false, 0, false, false},
                                     {true, 2, false, false}};
    for (const Case& c : cases) {
        Unit& u = MakeUnit(5, c.ai);
        UIUnitOverlay& bars = Bars(u);
        u.actionRemain = c.actions;
        // Reset comes after the action count is changed, so the set is refreshed from the new
        // count.
        bars.Reset();
        Step(kFrame);
        EXPECT_EQ(bars.actionObj1->ActiveSelf(), c.pip1) << c.ai << c.actions;
        EXPECT_EQ(bars.actionObj2->ActiveSelf(), c.pip2) << c.ai << c.actions;
        EXPECT_EQ(bars.sliderHP.imgFG->Color(), c.ai ? UIUnitOverlayManager::GetHostileHPColor()
                                                     : UIUnitOverlayManager::GetFriendlyHPColor());
    }
    Unit& u = MakeUnit(5);
    UIUnitOverlay& bars = Bars(u);
    u.overwatching = true;
    Step(kFrame);
    EXPECT_TRUE(bars.imgOverwatch->IsEnabled());
    u.overwatching = false;
    Step(kFrame);
    EXPECT_FALSE(bars.imgOverwatch->IsEnabled());
    // The set's text line is emptied the next frame, whatever was written to it.
    ASSERT_TRUE(bars.label);
    bars.label->SetText("stale");
    Step(kFrame);
    EXPECT_EQ(bars.label->GetText(), "");
}

TEST_F(UIUnitOverlayTest, EachUnitAtTheStartGetsOneSetThatHidesWhenItIsGone) {
    auto& factions = engine::Object::Create("Battle").AddComponent<FactionManager>();
    Unit& a = MakeUnit(4);
    Unit& b = MakeUnit(6, true);
    // Only the list is filled and no new-unit event is raised, so both sets must come from the
    // start event, in list order.
    factions.allUnitList = {&a, &b};
    Dravik::onGameStartE.Raise();
    auto sets = Sets();
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0]->unit.Get(), &a);
    EXPECT_EQ(sets[1]->unit.Get(), &b);
    engine::Object::Destroy(&a.GetObject());
    // The set outlives its unit: it is switched off and not destroyed, which is why sets[0] can
    // still be read below.
    Step(kFrame);
    Step(kFrame);
    EXPECT_FALSE(sets[0]->GetObject().ActiveSelf());
    EXPECT_TRUE(sets[1]->GetObject().ActiveSelf());
}

TEST_F(UIUnitOverlayTest, AHostileTheFogHidesHasItsBarsHiddenWithIt) {
    Unit& hostile = MakeUnit(5, true);
    Unit& own = MakeUnit(5);
    UIUnitOverlay& hostileBars = Bars(hostile);
    UIUnitOverlay& ownBars = Bars(own);
    // Visibility is judged by the alpha in effect and not by the active flag, because a set hidden
    // by the fog is faded out while it goes on following its unit.
    const auto shown = [](const UIUnitOverlay& bars) {
        return engine::CanvasGroup::AlphaFor(*bars.sliderHP.rootObj) > 0.0f;
    };
    Step(kFrame);
    EXPECT_TRUE(shown(hostileBars));

    // Hidden as the fog puts a hostile on the hidden units' layer; a player unit's bars never go.
    hostile.GetObject().SetLayerRecursively(Dravik::GetLayerUnitInvisible());
    // Both units get the same layer, so the different results can come only from which side each
    // unit is on.
    own.GetObject().SetLayerRecursively(Dravik::GetLayerUnitInvisible());
    Step(kFrame);
    EXPECT_FALSE(shown(hostileBars));
    EXPECT_TRUE(shown(ownBars));

    // A hit meanwhile still shows once the unit is seen again.
    hostile.HP = 2;
    Step(kFrame);
    hostile.GetObject().SetLayerRecursively(Dravik::GetLayerUnit());
    Step(kFrame);
    EXPECT_TRUE(shown(hostileBars));
    // 2 of 5 hull is 0.4, and it must already be right in the first frame in which the bars are
    // visible again.
    EXPECT_FLOAT_EQ(hostileBars.sliderHP.slider->Value(), 0.4f);
}

}  // namespace
}  // namespace Korvane

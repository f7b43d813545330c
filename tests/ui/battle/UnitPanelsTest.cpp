// The selected-unit panel and the unit information panel on a real first turn: portrait and
// frame, the ammunition bar's states, slide and flash, the effect icons and their tooltips, the
// sub-unit button, and the information panel's close guard, hostile view and ammunition blink.
#include "tactics/units/KVAbility.h"
#include "tactics/units/KVEffect.h"
#include "ui/battle/BattleScreenFixture.h"
#include "ui/framework/UIMain.h"
#include "ui/framework/UITooltip.h"

#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include "support/KorvaneTest.h"

#include <set>
#include <string>

namespace Korvane {
namespace {

using Korvane_UI::UIUnitInfo;
using Korvane_UI::UIUnitOrder;

// Checks two unit panels against a launched battle, with one own unit and one hostile picked in
// advance. A test writes ammunition, shield or effects straight into the unit, then pushes them to
// the screen through UIUnitOrder::UpdateUnitStats or UIUnitInfo::Show and reads the widgets back.
// Slides, flashes and closing take game time, so Step or RunFor has to run between a change and
// the check on it. Where a test leaves the refresh call out, it is checking that the panel notices
// by itself.
class UnitPanelsTest : public testing::BattleScreenFixture<KorvaneTest> {
public:
    void SetUp() override {
        BattleScreenFixture::SetUp();
        ASSERT_TRUE(Launch());
        // A unit already selected by the launch is kept, so me need not be the first of Mine().
        if (!GameControl::GetSelectedUnit()) GameControl::SelectUnit(Mine().front(), true);
        me = GameControl::GetSelectedUnit();
        ASSERT_NE(me, nullptr);
        // Must come before front(), which is undefined on an empty list.
        ASSERT_FALSE(Theirs().empty());
        hostile = Theirs().front();
    }
    glm::vec4 Background() const { return Order().sliderAmmoBG->Color(); }
    float Bar() const { return Order().sliderAmmo->Value(); }
    bool AmmoShown() const { return Order().ammoObj->ActiveSelf(); }
    int EffectIconsShown() const {
        int n = 0;
        // The flag counts as 0 or 1, so the sum is the number of icons switched on.
        for (const auto& item : Order().effectItemList) n += item.rootObj->ActiveSelf();
        return n;
    }
    static KVEffect Effect(const std::string& name, std::int32_t duration) {
        KVEffect e;
        e.name = name;
        e.desp = "Hit harder.";
        e.duration = duration;
        return e;
    }

    Unit* me = nullptr;
    Unit* hostile = nullptr;
};

// One panel is fed an own unit, a hostile and then nothing, in that order, so the last step also
// proves that the name, portrait and frame left by the earlier units are cleared.
TEST_F(UnitPanelsTest, ThePortraitFollowsTheUnitAndEmptiesWithoutOne) {
    UIUnitOrder& p = Order();
    EXPECT_TRUE(p.show);
    UIUnitOrder::UpdateUnitStats(me);
    EXPECT_EQ(p.lbUnitName->GetText(), me->unitName);
    EXPECT_EQ(p.itemList[0].imgHighlight->Color(), UIUnitOrder::kOwnColor);
    EXPECT_EQ(UIUnitOrder::GetFirstUnitIcon(), p.itemList[0].imgIcon->GetSprite());
    UIUnitOrder::UpdateUnitStats(hostile);
    EXPECT_EQ(p.itemList[0].imgHighlight->Color(), UIUnitOrder::kHostileColor);
    EXPECT_FALSE(AmmoShown()) << "a hostile's ammunition is not shown";
    UIUnitOrder::UpdateUnitStats(nullptr);
    EXPECT_FALSE(p.itemList[0].imgIcon->IsEnabled());
    EXPECT_FALSE(p.itemList[0].imgHighlight->IsEnabled());
    EXPECT_EQ(p.lbUnitName->GetText(), "");
    EXPECT_FALSE(AmmoShown());
    EXPECT_EQ(EffectIconsShown(), 0);
}

TEST_F(UnitPanelsTest, AmmunitionBarStates) {
    struct Row {
        std::int32_t full, ammo;
        bool shown;
        float value;
    };
    const Row rows[] = {{6, 6, true, 1.0f},
                        {6, 3, true, 0.5f},
                        {6, 0, true, 0.0f},
                        {4, 1, true, 0.25f},
                        {0, 0, false, 0.0f}};
    UIUnitOrder& p = Order();
    for (const Row& r : rows) {
        me->ammoFull = r.full;
        me->ammo = r.ammo;
        p.lastUnit = nullptr;  // a newly selected unit: the bar jumps
        UIUnitOrder::UpdateUnitStats(me);
        const std::string what = std::to_string(r.ammo) + " of " + std::to_string(r.full);
        ASSERT_EQ(AmmoShown(), r.shown) << what;
        // With a full load of 0 the bar is hidden, so there is no value or width to compare.
        if (!r.shown) continue;
        EXPECT_FLOAT_EQ(Bar(), r.value) << what;
        // 32 units a round, the same width on screen for every full load.
        EXPECT_EQ(p.sliderAmmoRectT->SizeDelta(), glm::vec2(32.0f * r.full, 16.0f)) << what;
        const glm::vec3 scale = p.sliderAmmoRectT->GetTransform().LocalScale();
        // The scale makes up for the differing widths: six rounds are 192 wide at scale 0.6, four
        // are 128 wide at 0.9, and both come to 115.2 on screen.
        EXPECT_FLOAT_EQ(scale.x * 32.0f * r.full, 0.6f * 6.0f * 32.0f) << what;
    }
}

TEST_F(UnitPanelsTest, TheSameUnitsShotSlidesTheBar) {
    me->ammoFull = 6;
    me->ammo = 6;
    // Forgetting the last unit makes the first refresh jump to 1.0. The second refresh then finds
    // the same unit, which is what makes the bar slide instead.
    Order().lastUnit = nullptr;
    UIUnitOrder::UpdateUnitStats(me);
    me->ammo = 3;
    UIUnitOrder::UpdateUnitStats(me);
    Step(0.1f);
    EXPECT_GT(Bar(), 0.5f);
    EXPECT_LT(Bar(), 1.0f);
    // With the 0.1 s above this makes 0.35 s since the shot, by which time the slide from 1.0 must
    // have landed on 3 / 6.
    RunFor(0.25f, testing::kBattleFrame);
    EXPECT_FLOAT_EQ(Bar(), 0.5f);
}

TEST_F(UnitPanelsTest, AnEmptyBarFlashesUntilReloaded) {
    me->ammoFull = 6;
    me->ammo = 0;
    UIUnitOrder::UpdateUnitStats(me);
    EXPECT_EQ(Background(), UIUnitOrder::kFlashLight);
    // The colours swap every half second: light until 0.5 s, red until 1.0 s, then light again.
    // The checks at 0.6 s and 1.1 s fall just inside the second and third phases.
    RunFor(0.6f, testing::kBattleFrame);
    EXPECT_EQ(Background(), UIUnitOrder::kFlashRed);
    RunFor(0.5f, testing::kBattleFrame);
    EXPECT_EQ(Background(), UIUnitOrder::kFlashLight);
    // There is no refresh call after this, so both the end of the flash and the refilled bar must
    // come from the panel watching the unit.
    me->ammo = 6;
    RunFor(0.6f, testing::kBattleFrame);
    EXPECT_EQ(Background(), UIUnitOrder::kAmmoRest);
    RunFor(0.3f, testing::kBattleFrame);
    EXPECT_FLOAT_EQ(Bar(), 1.0f) << "the panel was refreshed after the reload";
}

TEST_F(UnitPanelsTest, RefreshesKeepOneFlashThatStartsAgain) {
    me->ammoFull = 6;
    // One round left of six is enough to flash; the bar need not be empty.
    me->ammo = 1;
    // Three refreshes 0.2 s apart: one flash, restarted by each, shows its first colour for a
    // full half second after the last; flashes left running would have turned it red.
    for (int i = 0; i < 3; ++i) {
        UIUnitOrder::UpdateUnitStats(me);
        RunFor(0.2f, testing::kBattleFrame);
    }
    // This is 0.8 s after the first refresh but 0.4 s after the last. A flash still running from
    // the first or second refresh would be 0.8 s or 0.6 s old, and so red.
    RunFor(0.2f, testing::kBattleFrame);
    EXPECT_EQ(Background(), UIUnitOrder::kFlashLight);
    // Deselected: the bar rests orange.
    GameControl::ClearSelectedUnit();
    // The unit still has one round, so the resting colour comes from the deselection and not from
    // a reload.
    RunFor(0.6f, testing::kBattleFrame);
    EXPECT_EQ(Background(), UIUnitOrder::kAmmoRest);
}

TEST_F(UnitPanelsTest, EffectIconsShowTheFirstFiveAndFollowNewEffects) {
    // Effects the unit brought into the battle would upset the icon counts below.
    me->kvEffectList.clear();
    me->UpdateActiveEffect();
    UIUnitOrder::UpdateUnitStats(me);
    EXPECT_FALSE(Order().effectTab->ActiveSelf());
    // The five slots exist even with no effect to show, and their names count from one, so index 4
    // is "item5".
    EXPECT_EQ(Order().effectItemList.size(), 5u);
    EXPECT_EQ(Order().effectItemList[4].rootObj->Name(), "item5");
    me->ApplyEffect(Effect("Focus", 2));
    Step(testing::kBattleFrame);
    Step(testing::kBattleFrame);
    EXPECT_TRUE(Order().effectTab->ActiveSelf()) << "a new effect shows on the next frame";
    EXPECT_EQ(EffectIconsShown(), 1);
    // With the one above this makes seven effects of the same name. They are not merged into one
    // icon, and the count stops at the five slots.
    for (int i = 0; i < 6; ++i) me->ApplyEffect(Effect("Focus", 2));
    UIUnitOrder::UpdateUnitStats(me);
    EXPECT_EQ(EffectIconsShown(), 5);
}

TEST_F(UnitPanelsTest, EffectTooltipsCountTheTurnsLeft) {
    struct Row {
        std::int32_t duration;
        const char* text;
    };
    // The rows sit on the edges: 1 takes the singular, 49 is the last duration with a turn count,
    // and from 50 on the line is dropped together with its blank line.
    const Row rows[] = {
        {1, "Focus - Hit harder.\n\n<I>1 turn remain</I>"},
        {3, "Focus - Hit harder.\n\n<I>3 turns remain</I>"},
        {49, "Focus - Hit harder.\n\n<I>49 turns remain</I>"},
        {50, "Focus - Hit harder."},
        {99, "Focus - Hit harder."},
    };
    for (const Row& r : rows)
        EXPECT_EQ(UIUnitOrder::GetEffectTooltip(Effect("Focus", r.duration)), r.text) << r.duration;
}

TEST_F(UnitPanelsTest, TheSubUnitButtonOpensTheTappedUnit) {
    UIUnitOrder::ShowSubUnit(hostile);
    const auto& b = Order().buttonSubUnit;
    ASSERT_TRUE(b.rootObj->ActiveSelf());
    EXPECT_EQ(b.imgHighlight->Color(), UIUnitOrder::kHostileColor);
    Click(b);
    EXPECT_TRUE(Info().GetObject().ActiveSelf());
    EXPECT_EQ(Info().currentUnit.Get(), hostile);
    UIUnitOrder::HideSubUnit();
    EXPECT_FALSE(b.rootObj->ActiveSelf());
}

TEST_F(UnitPanelsTest, TheInformationPanelIgnoresACloseRightAfterOpening) {
    UIUnitInfo::Show(me);
    UIUnitInfo::Close();
    EXPECT_TRUE(Info().GetObject().ActiveSelf());
    // The first close came with no time passed since opening and was ignored; after 0.12 s the
    // same call is accepted.
    RunFor(0.12f, testing::kBattleFrame);
    UIUnitInfo::Close();
    RunFor(0.3f, testing::kBattleFrame);
    EXPECT_FALSE(Info().GetObject().ActiveSelf());
    UIUnitInfo::Close();  // closed already: nothing
    EXPECT_FALSE(Info().GetObject().ActiveSelf());
}

TEST_F(UnitPanelsTest, HostileAndOwnUnitsInTheInformationPanel) {
    struct Row {
        Unit* unit;
        const char* ammo;
        std::size_t abilities;
    };
    // The panel leaves two of an own unit's abilities out, while a hostile's are counted in full.
    // The size is unsigned, so the unit must have at least two.
    const std::size_t ownShown = me->GetKVAbilityList().size() - 2;
    const Row rows[] = {
        {hostile, "-", std::min<std::size_t>(8, hostile->GetKVAbilityList().size())},
        {me, nullptr, std::min<std::size_t>(8, ownShown)}};
    for (const Row& r : rows) {
        UIUnitInfo::Show(r.unit);
        UIUnitInfo& info = Info();
        EXPECT_EQ(info.lbUnitName->GetText(), r.unit->unitName);
        // A null text marks the own unit's row, whose expected line is built from its current
        // counts, such as "3/6".
        const std::string ammo =
            r.ammo ? r.ammo : std::to_string(me->ammo) + "/" + std::to_string(me->ammoFull);
        EXPECT_EQ(info.lbAmmo->GetText(), ammo);
        if (r.ammo) {
            EXPECT_FLOAT_EQ(info.sliderAmmo->Value(), 0.0f);
        }
        std::size_t shown = 0;
        for (const auto& item : info.abilityItemList) shown += item.rootObj->ActiveSelf();
        EXPECT_EQ(shown, r.abilities) << r.unit->unitName;
        EXPECT_EQ(info.abilityItemList.size(), 8u);
        // Names count from one here too, but with a capital "Item", unlike the "item5" of the
        // selected-unit panel.
        EXPECT_EQ(info.effectItemList[7].rootObj->Name(), "Item8");
    }
    // Without a shield its numbers read "-".
    hostile->SHFull = 0.0f;
    hostile->SH = 0.0f;
    UIUnitInfo::Show(hostile);
    // Showing the other unit in between makes the last Show a change of unit.
    UIUnitInfo::Show(me);
    UIUnitInfo::Show(hostile);
    EXPECT_EQ(Info().lbSH->GetText(), "-");
}

TEST_F(UnitPanelsTest, AnOwnUnitOutOfAmmunitionBlinksItsLine) {
    me->ammoFull = 6;
    me->ammo = 0;
    UIUnitInfo::Show(me);
    std::set<float> alphas;
    for (int i = 0; i < 50; ++i) {
        Step(testing::kBattleFrame);
        alphas.insert(Info().canvasAmmo->Alpha());
    }
    // Exactly two values in 50 frames means the line switches between them without fading. Both
    // are exact as floats, so comparing the sets directly works.
    EXPECT_EQ(alphas, (std::set<float>{0.5f, 1.0f}));
}

TEST_F(UnitPanelsTest, AbilityTooltipsAndTheCloseButton) {
    // The name is written at 23 interface units whatever the screen: 18.4 at this width.
    EXPECT_EQ(Korvane_UI::UIMain::GetScaleFactor(), 1.25f);
    EXPECT_EQ(UIUnitInfo::GetAbilityTooltip("Scan", "Look around.", 3),
              "<B><I><size=18.4>Scan</size></I></B>\nLook around.\n\n<I>cooldown:3</I>");
    UIUnitInfo::Show(hostile);
    RunFor(0.3f, testing::kBattleFrame);
    ASSERT_TRUE(Info().abilityItemList[0].rootObj->ActiveSelf());
    engine::Input::Queue(
        engine::InputEvent::MouseMove(ScreenOf(*Info().abilityItemList[0].rootObj)));
    RunFor(0.1f, testing::kBattleFrame);
    ASSERT_TRUE(Korvane_UI::UITooltip::instance);
    EXPECT_TRUE(Korvane_UI::UITooltip::instance->GetObject().ActiveSelf());
    const std::string tip = Korvane_UI::UITooltip::instance->label->GetText();
    // The first icon must belong to the hostile's ability 0, so the icons follow the order of its
    // ability list.
    EXPECT_NE(tip.find(hostile->GetKVAbility(0)->name), std::string::npos) << tip;
    // A null object gives 0, the same index as the first item, so the result alone does not tell a
    // miss from a hit.
    EXPECT_EQ(UIUnitInfo::GetIndex(Info().abilityItemList, nullptr), 0);
    Click(Info().buttonClose);
    // The tooltip must be gone as soon as the click is handled, while the panel itself is given
    // another 0.3 s to close.
    EXPECT_FALSE(Korvane_UI::UITooltip::instance->GetObject().ActiveSelf());
    RunFor(0.3f, testing::kBattleFrame);
    EXPECT_FALSE(Info().GetObject().ActiveSelf());
}

}  // namespace
}  // namespace Korvane

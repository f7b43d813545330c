// The battle HUD on a real first turn: the ability buttons' counts, cooldowns and states, arming
// and casting, the retreat thresholds and their messages, Return during a move, and the HUD's
// coming and going with the turns.
#include "ui/battle/UIBattleHUD.h"

#include "tactics/battle/Dravik.h"
#include "tactics/units/KVAbility.h"
#include "tactics/units/KVEffect.h"
#include "ui/battle/BattleScreenFixture.h"
#include "ui/frontend/UIPopUp.h"

#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include "support/KorvaneTest.h"

#include <memory>
#include <string>

namespace Korvane {
namespace {

using Korvane_UI::UIBattleHUD;
using Korvane_UI::UIButton;

// Checks the HUD's buttons against the state of one unit in a launched battle. SetUp launches the
// battle and keeps the selected unit; the tests then change its abilities, its effects or the turn
// counter directly. Such a change has to be followed by UpdateDisplay before the buttons are read
// or clicked. Results are read from the buttons' labels and states, from the armed index, where -1
// means none, and from messages counted in the log.
class UIBattleHUDTest : public testing::BattleScreenFixture<KorvaneTest> {
public:
    void SetUp() override {
        BattleScreenFixture::SetUp();
        ASSERT_TRUE(Launch());
        me = GameControl::GetSelectedUnit();
        // If the launch leaves no unit selected, the first own unit is selected and read back, so
        // the tests work on what the game holds as selected.
        if (!me) {
            GameControl::SelectUnit(Mine().front(), true);
            me = GameControl::GetSelectedUnit();
        }
        ASSERT_NE(me, nullptr);
    }
    // A missing label gives "?" and not an empty text, so it cannot pass for a label that is
    // rightly empty.
    static std::string Label(const UIButton& b) { return b.label ? b.label->GetText() : "?"; }
    static std::string LabelAlt(const UIButton& b) {
        return b.labelAlt ? b.labelAlt->GetText() : "?";
    }
    static bool Shown(const UIButton& b) { return b.rootObj && b.rootObj->ActiveSelf(); }
    static bool Interactable(const UIButton& b) { return b.button && b.button->Interactable(); }
    int Messages(const std::string& text) const { return CountLog(engine::LogLevel::Info, text); }

    // A plain pointer, good only while the unit exists; the retreat test wraps it in a Ref before
    // the unit can go.
    Unit* me = nullptr;
};

TEST_F(UIBattleHUDTest, ShowsOneButtonPerAbilityUpToSix) {
    auto& hud = Hud();
    ASSERT_EQ(hud.abButtonList.size(), 6u);
    // Names count from 1 and the list from 0, so index 1 is "abButton2". The first button is left
    // out of this check.
    for (int i = 1; i < 6; ++i)
        EXPECT_EQ(hud.abButtonList[i].rootObj->Name(), "abButton" + std::to_string(i + 1));
    // A copy, because the unit's own list is emptied and refilled for each row.
    const auto all = me->kvAbilityList;
    ASSERT_GE(all.size(), 2u);
    struct Row {
        std::size_t abilities;
        std::size_t shown;
    };
    // The row of 2 comes after the row of 8, so buttons that were shown must also be hidden again.
    for (const Row row : {Row{3, 3}, Row{8, 6}, Row{2, 2}}) {
        me->kvAbilityList.clear();
        // The unit's own abilities are repeated until the row is full: with two of them, a row of
        // 3 gets the first, the second and the first again.
        for (std::size_t i = 0; i < row.abilities; ++i)
            me->kvAbilityList.push_back(all[i % all.size()]);
        UIBattleHUD::UpdateDisplay();
        for (std::size_t i = 0; i < 6; ++i)
            EXPECT_EQ(Shown(hud.abButtonList[i]), i < row.shown)
                << row.abilities << " abilities, button " << i;
    }
    me->kvAbilityList = all;
}

TEST_F(UIBattleHUDTest, ButtonsShowUsesLeftAndCooldowns) {
    // A mech ability of its own on the third button (reload and overwatch take no uses).
    me->kvAbilityList.resize(2);
    // The first two abilities were kept, so this one lands at index 2, which is both the index
    // given to Init and that of the third button.
    auto scan = std::make_shared<KVAbility>(CryogenBomb, false);
    me->kvAbilityList.push_back(scan);
    scan->Init(me, 2);
    KVAbility& ab = *scan;
    struct Row {
        float limit, remain;
        std::int32_t cd;
        const char* uses;
        const char* cooldown;
        bool interactable;
    };
    // A limit of 99 shows no count, while 1 use left of 3 shows "1/3". Either a running cooldown
    // or no uses left is enough to lock the button.
    const Row rows[] = {
        {3, 1, 0, "1/3", "", true},
        {99, 99, 0, "", "", true},
        {99, 99, 2, "", "2", false},
        {2, 0, 0, "0/2", "", false},
    };
    for (const Row& r : rows) {
        ab.useLimit = r.limit;
        ab.useRemain = r.remain;
        ab.SetCurrentCD(r.cd);
        UIBattleHUD::UpdateDisplay();
        const UIButton& b = Hud().abButtonList[2];
        EXPECT_EQ(LabelAlt(b), r.uses) << r.limit << "/" << r.remain;
        EXPECT_EQ(Label(b), r.cooldown) << "cooldown " << r.cd;
        EXPECT_EQ(Interactable(b), r.interactable) << ab.IsAvailable();
    }
    // An unavailable button takes no click.
    ab.SetCurrentCD(2);
    // Brings the button in line with the new cooldown before the click. The last row also left no
    // uses, so the ability is barred twice over.
    UIBattleHUD::UpdateDisplay();
    Click(Hud().abButtonList[2]);
    EXPECT_EQ(Hud().currentAbIdx, -1);
}

TEST_F(UIBattleHUDTest, AnInstantAbilityIsArmedByOnePressAndCastByTheNext) {
    // Overwatch: every own unit's second ability, cast on its own tile.
    const KVAbility& ab = *me->GetKVAbility(1);
    // A range below 1 is what makes the ability instant: it needs no target tile, so the button
    // itself can cast it.
    ASSERT_LT(ab.range, 1);
    ASSERT_TRUE(ab.IsAvailable().empty()) << ab.IsAvailable();
    UIBattleHUD& hud = Hud();
    Click(hud.abButtonList[1]);
    EXPECT_EQ(hud.currentAbIdx, 1);
    EXPECT_TRUE(UIBattleHUD::HasInstantAbilitySelected());
    EXPECT_TRUE(hud.buttonCancel.rootObj->ActiveSelf());
    EXPECT_TRUE(hud.abButtonList[1].imgIconAlt->IsEnabled());
    EXPECT_TRUE(hud.tooltipObj->ActiveSelf());
    EXPECT_EQ(hud.lbAbName->GetText(), ab.name);
    // The first press only arms: the cancel button, the second icon and the tooltip appear, but
    // nothing is cast.
    EXPECT_FALSE(me->IsOverWatching());
    Click(hud.abButtonList[1]);
    EXPECT_TRUE(me->IsOverWatching());
    EXPECT_FALSE(hud.tooltipObj->ActiveSelf());
    EXPECT_EQ(hud.currentAbIdx, -1);
}

TEST_F(UIBattleHUDTest, TheCancelButtonDisarms) {
    UIBattleHUD& hud = Hud();
    // Arms the ability directly, so the only click in this test is the one on the cancel button.
    hud.OnAbItem(1);
    ASSERT_EQ(hud.currentAbIdx, 1);
    Click(hud.buttonCancel);
    EXPECT_EQ(hud.currentAbIdx, -1);
    EXPECT_FALSE(hud.buttonCancel.rootObj->ActiveSelf());
    EXPECT_FALSE(hud.tooltipObj->ActiveSelf());
    EXPECT_FALSE(me->IsOverWatching());
}

TEST_F(UIBattleHUDTest, RetreatOpensFromItsTurnWithItsMessagesBefore) {
    struct Row {
        std::int32_t turn;
        bool perk;
        bool stunned;
        bool asks;         // the question pops up
        const char* wait;  // the threshold message, or none
        bool stunMessage;
    };
    // The perk is given once and stays for the rest of the table.
    const Row rows[] = {
        {1, false, false, false, "Cannot retreat until before turn-5", false},
        {5, false, false, false, "Cannot retreat until before turn-5", false},
        {6, false, false, true, nullptr, false},
        {7, false, true, false, nullptr, true},
        {3, false, true, false, "Cannot retreat until before turn-5", true},
        {3, true, false, false, "Cannot retreat until before turn-3", false},
        {4, true, false, true, nullptr, false},
    };
    UIBattleHUD& hud = Hud();
    // The turn named in the message is still refused and the next one asks: 5 waits and 6 asks, or
    // with the perk 3 waits and 4 asks.
    for (const Row& r : rows) {
        // A modifier of 0 means the perk has not been given yet. Nothing takes it away again, so
        // rows without it must come before rows with it.
        if (r.perk && KVCrewManager::GetRetreatCDModifier() == 0) GiveRetreatPerk();
        // Removes the stun of an earlier row, and the update makes the unit's state follow the
        // emptied list.
        me->kvEffectList.clear();
        me->UpdateActiveEffect();
        if (r.stunned) {
            KVEffect stun;
            stun.name = "Stunned";
            stun.stun = true;
            stun.duration = 2;
            me->ApplyEffect(stun);
        }
        ASSERT_EQ(me->IsStunned(), r.stunned);
        TurnControl::SetTurnCounter(r.turn);
        UIBattleHUD::UpdateDisplay();
        Step(testing::kBattleFrame);
        const std::string what = "turn " + std::to_string(r.turn) + (r.perk ? ", perk" : "") +
                                 (r.stunned ? ", stunned" : "");
        EXPECT_EQ(Interactable(hud.buttonRetreat), r.asks) << what;
        // The log keeps growing over the rows, so each row counts before its click and compares
        // the difference.
        const int wait5 = Messages("Cannot retreat until before turn-5");
        const int wait3 = Messages("Cannot retreat until before turn-3");
        const int stun = Messages("Unit is stunned");
        // In the refused rows the button is not interactable, yet the press must still bring its
        // message.
        Click(hud.buttonRetreat);
        EXPECT_EQ(Korvane_UI::UIPopUp::IsOn(), r.asks) << what;
        const std::string waitText = r.wait ? r.wait : "";
        // The comparison counts as 1 or 0, the number of new messages expected. A unit stunned
        // before its turn gets both messages, as in the row for turn 3 without the perk.
        EXPECT_EQ(Messages("Cannot retreat until before turn-5") - wait5,
                  waitText == "Cannot retreat until before turn-5")
            << what;
        EXPECT_EQ(Messages("Cannot retreat until before turn-3") - wait3,
                  waitText == "Cannot retreat until before turn-3")
            << what;
        EXPECT_EQ(Messages("Unit is stunned") - stun, r.stunMessage ? 1 : 0) << what;
        // An open question would be taken for the next row's answer.
        if (Korvane_UI::UIPopUp::IsOn()) Korvane_UI::UIPopUp::Hide();
        Step(testing::kBattleFrame);
    }
}

TEST_F(UIBattleHUDTest, ConfirmingTheRetreatTakesTheUnitOut) {
    // The first turn on which the retreat asks without the perk.
    TurnControl::SetTurnCounter(6);
    UIBattleHUD::UpdateDisplay();
    Step(testing::kBattleFrame);
    Click(Hud().buttonRetreat);
    ASSERT_TRUE(Korvane_UI::UIPopUp::IsOn());
    // The unit may be destroyed as it leaves. The Ref then tests as empty, where a plain pointer
    // would dangle.
    const engine::Ref<Unit> unit(me);
    Click(Korvane_UI::UIPopUp::instance->buttonConfirm);
    EXPECT_TRUE(
        RunUntil([&unit] { return !unit || unit->leftBattle; }, 10.0f, testing::kBattleFrame));
}

TEST_F(UIBattleHUDTest, ReturnWhileAUnitMovesLeavesTheTurnAndTheHudAlone) {
    Tile* to = FreeWalkableTile();
    ASSERT_NE(to, nullptr);
    const int ends = Messages("end turn");
    // The first press marks the tile and the second confirms the move.
    Primary(to);
    Primary(to);
    ASSERT_FALSE(TurnControl::ClearToProceed()) << "the unit is not moving";
    Key(engine::KeyCode::Return);
    EXPECT_TRUE(Hud().enableInput);
    EXPECT_TRUE(Hud().GetObject().ActiveSelf());
    ASSERT_TRUE(
        RunUntil([] { return TurnControl::ClearToProceed(); }, 10.0f, testing::kBattleFrame));
    // Return ends a turn after half a second, so 0.6 s would bring out an end of turn that was
    // merely delayed.
    RunFor(0.6f, testing::kBattleFrame);
    EXPECT_EQ(Messages("end turn"), ends);
    EXPECT_TRUE(TurnControl::IsPlayerTurn());
}

TEST_F(UIBattleHUDTest, HidesAtOnceForAnotherSideAndFadesInForThePlayer) {
    UIBattleHUD& hud = Hud();
    // The round display the top panel lends the HUD.
    engine::Object& holder = engine::Object::Create("Round");
    holder.AddComponent<engine::RectTransform>();
    hud.lbRound = &holder.AddComponent<engine::Text>();
    Dravik::OnNewTurn(false);
    EXPECT_FALSE(hud.GetObject().ActiveSelf());
    // Set before the turn is announced, because the round text and the log line both take their
    // number from it.
    TurnControl::SetTurnCounter(4);
    Dravik::OnNewTurn(true);
    // A part of the fade: after 0.1 s the HUD is partly visible, and after 0.3 s in all it is
    // fully opaque.
    Step(0.1f);
    EXPECT_TRUE(hud.GetObject().ActiveSelf());
    EXPECT_GT(hud.canvasGroup->Alpha(), 0.0f);
    EXPECT_LT(hud.canvasGroup->Alpha(), 1.0f);
    RunFor(0.2f, testing::kBattleFrame);
    EXPECT_FLOAT_EQ(hud.canvasGroup->Alpha(), 1.0f);
    EXPECT_EQ(hud.lbRound->GetText(), "Round - 4");
    EXPECT_TRUE(hud.enableInput);
    EXPECT_EQ(CountLog(engine::LogLevel::Info, "OnNewTurn  4"), 1);
}

}  // namespace
}  // namespace Korvane

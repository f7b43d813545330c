// The battle input controller on a real first turn: where a press goes, what Return does, and
// when the end of turn reaches the battle.
#include "ui/battle/UIBattleControl.h"

#include "tactics/battle/Dravik.h"
#include "tactics/battle/_GamePhase.h"
#include "tactics/units/KVAbility.h"
#include "ui/battle/BattleScreenFixture.h"

#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/render/BlurEffect.h"
#include "platform/ui/Canvas.h"

#include "support/KorvaneTest.h"

#include <functional>
#include <string>

namespace Korvane {
namespace {

using Fixture = testing::BattleScreenFixture<KorvaneTest>;
using Korvane_UI::UIBattleControl;

// Drives a launched battle with presses and keys, and reads the outcome from the HUD, the
// selection, the confirm mark, the unit information and the log. Most checks are rows of a table:
// a name and a function that is handed the fixture. The parameterised test launches a battle,
// makes sure both sides have units and then runs its row. The cases work on static battle state,
// so one that sets the game phase or opens an action by hand also puts it back. The blur test
// stands outside the table and launches for itself.
class UIBattleControlTest : public Fixture {
public:
    // The cases take this count before they act and compare it afterwards, so what was logged
    // earlier does not matter.
    int EndTurns() const { return this->CountLog(engine::LogLevel::Info, "end turn"); }
    // Also false when there is no grid manager or no mark at all, so a check that the mark is
    // hidden means something only after it was seen shown.
    static bool ConfirmShown() {
        const GridManager* g = GridManager::instance.Get();
        return g && g->highlightConfirmOrder && g->highlightConfirmOrder->ActiveSelf();
    }
    // The first ability with a range below 1 that can be used now: an empty text from IsAvailable
    // means nothing stands in its way. Returns -1 when there is none, and callers have to check
    // for that.
    static std::int32_t InstantIndex(const Unit& u) {
        for (std::int32_t i = 0; i < static_cast<std::int32_t>(u.GetKVAbilityList().size()); ++i)
            if (const KVAbility* ab = u.GetKVAbility(i);
                ab && ab->range < 1 && ab->IsAvailable().empty())
                return i;
        return -1;
    }
    // The command bar's plate moved over a point of the screen, as if the bar lay there.
    void PutBarAt(glm::vec2 screen) {
        engine::Transform* bar = Hud().GetTransform().Find("AbilityBar");
        ASSERT_NE(bar, nullptr);
        auto* r = bar->GetObject().GetComponent<engine::RectTransform>();
        // Anchored positions count in canvas units and the point is in screen pixels, hence the
        // division: at a scale of 2, pixel 640 becomes 320.
        const float f =
            UIBattleControl::instance->GetObject().GetComponent<engine::Canvas>()->ScaleFactor();
        // With both anchors in one corner the position is a plain offset from that corner, and the
        // centred pivot puts the middle of the plate on the point.
        r->SetAnchors({0, 0}, {0, 0});
        r->SetPivot({0.5f, 0.5f});
        r->SetAnchoredPosition(screen / f);
    }
};

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
// The function is not a member of the fixture, which is why the helpers it calls are public.
struct InputCase {
    const char* name;
    std::function<void(UIBattleControlTest&)> run;
};

class UIBattleControlCases : public UIBattleControlTest,
                             public ::testing::WithParamInterface<InputCase> {
public:
    void Run() { GetParam().run(*this); }
};

// A failed ASSERT inside a case only leaves the case's own function, so nothing that relies on its
// success may follow Run.
TEST_P(UIBattleControlCases, Case) {
    ASSERT_TRUE(Launch());
    ASSERT_FALSE(Mine().empty());
    ASSERT_FALSE(Theirs().empty());
    Run();
}

const InputCase kInputCases[] = {
    {"AfterGameOverPressesAndReturnChangeNothing",
     [](UIBattleControlTest& t) {
         Unit* other = nullptr;
         // The unit must not be the selected one, or an unchanged selection would prove nothing,
         // and its tile must be on the screen to be pressed. With several candidates the last one
         // is taken.
         for (Unit* u : t.Mine())
             if (u != GameControl::GetSelectedUnit() && t.OnScreen(u->tile.Get())) other = u;
         ASSERT_NE(other, nullptr);
         Unit* before = GameControl::GetSelectedUnit();
         const int ends = t.EndTurns();
         // Only the phase is changed, without the game over call, so what is tested is how the
         // input treats the phase.
         GameControl::gamePhase = _GamePhase::Over;
         t.Primary(other->tile.Get());
         t.Primary(other->tile.Get());
         t.Secondary(other->tile.Get());
         t.Key(engine::KeyCode::Return);
         // Longer than the half second Return takes to end a turn, so a delayed end of turn would
         // be in the log by now.
         t.RunFor(1.0f, testing::kBattleFrame);
         EXPECT_EQ(GameControl::GetSelectedUnit(), before);
         EXPECT_FALSE(Korvane_UI::UIUnitInfo::instance->GetObject().ActiveSelf());
         EXPECT_TRUE(t.Hud().enableInput);
         EXPECT_EQ(t.EndTurns(), ends);
         // The phase is static and would outlive the case. Only EXPECT checks stand between the
         // change and this line, so a failed one does not skip it.
         GameControl::gamePhase = _GamePhase::Play;
     }},
    {"APressOverTheHudDoesNotReachTheGrid",
     [](UIBattleControlTest& t) {
         // Another own unit under the bar: a press that reached the grid would select it.
         Unit* other = nullptr;
         for (Unit* u : t.Mine())
             if (u != GameControl::GetSelectedUnit() && t.OnScreen(u->tile.Get())) other = u;
         ASSERT_NE(other, nullptr);
         const glm::vec2 at = t.ScreenOf(other->tile.Get());
         t.PutBarAt(at);
         t.Step(testing::kBattleFrame);
         // The grid still finds the tile at this point, so if the press has no effect it is the
         // bar that stopped it.
         ASSERT_EQ(GridManager::GetTileOnCursor(at), other->tile.Get());
         Unit* before = GameControl::GetSelectedUnit();
         t.Primary(at);
         EXPECT_EQ(GameControl::GetSelectedUnit(), before);
         // The same press beside the bar reaches the grid.
         t.PutBarAt({-500.0f, -500.0f});
         t.Primary(at);
         EXPECT_EQ(GameControl::GetSelectedUnit(), other);
     }},
    {"APressOffTheGridHidesTheConfirmMarkAndOrdersNothing",
     [](UIBattleControlTest& t) {
         Unit* me = GameControl::GetSelectedUnit();
         ASSERT_NE(me, nullptr);
         Tile* to = t.FreeWalkableTile();
         ASSERT_NE(to, nullptr);
         ASSERT_EQ(GridManager::GetTileOnCursor(t.OffGrid()), nullptr);
         Tile* home = me->tile.Get();
         // The first press on a free tile only brings up the confirm mark; the move would need a
         // second press there.
         t.Primary(to);
         ASSERT_TRUE(t.ConfirmShown());
         t.Primary(t.OffGrid());
         EXPECT_FALSE(t.ConfirmShown());
         t.RunFor(0.5f, testing::kBattleFrame);
         EXPECT_EQ(me->tile.Get(), home);
     }},
    {"AnArmedInstantAbilityIsDisarmedBeforeTheGridTakesThePress",
     [](UIBattleControlTest& t) {
         Unit* me = GameControl::GetSelectedUnit();
         ASSERT_NE(me, nullptr);
         const std::int32_t idx = t.InstantIndex(*me);
         ASSERT_GE(idx, 0);
         t.Hud().OnAbItem(idx);
         ASSERT_EQ(t.Hud().currentAbIdx, idx);
         ASSERT_TRUE(Korvane_UI::UIBattleHUD::HasInstantAbilitySelected());
         Tile* to = t.FreeWalkableTile();
         ASSERT_NE(to, nullptr);
         // One press has to do two things: disarm the ability and still reach the grid. The index
         // of -1 shows the first, the confirm mark the second.
         t.Primary(to);
         EXPECT_EQ(t.Hud().currentAbIdx, -1);
         EXPECT_TRUE(t.ConfirmShown()) << "the grid took the press";
         EXPECT_FALSE(me->IsOverWatching());
     }},
    {"SecondaryPressesOpenTheInformationOnAUnitAndCloseItOnAnEmptyTile",
     [](UIBattleControlTest& t) {
         Unit* me = GameControl::GetSelectedUnit();
         ASSERT_NE(me, nullptr);
         Unit* hostile = nullptr;
         for (Unit* u : t.Theirs())
             if (t.OnScreen(u->tile.Get())) hostile = u;
         ASSERT_NE(hostile, nullptr);
         t.Hud().OnAbItem(t.InstantIndex(*me));
         // Also catches an index of -1 from InstantIndex, which was passed on unchecked.
         ASSERT_GE(t.Hud().currentAbIdx, 0);
         t.Secondary(hostile->tile.Get());
         Korvane_UI::UIUnitInfo& info = t.Info();
         EXPECT_TRUE(info.GetObject().ActiveSelf());
         EXPECT_EQ(info.currentUnit.Get(), hostile);
         EXPECT_EQ(t.Hud().currentAbIdx, -1) << "the secondary press disarms";
         // At once after: the guard keeps the panel open.
         Tile* empty = t.FreeWalkableTile();
         ASSERT_NE(empty, nullptr);
         // Restarts the guard's clock at this moment, however long the press before took.
         Korvane_UI::UIUnitInfo::showTimer = engine::Time::TimeSinceStart();
         t.Secondary(empty);
         EXPECT_TRUE(info.GetObject().ActiveSelf()) << "closed within 0.1 s of opening";
         // Takes the clock past the guard's 0.1 s, so the next press may close the panel.
         t.RunFor(0.2f, testing::kBattleFrame);
         t.Secondary(empty);
         t.RunFor(0.4f, testing::kBattleFrame);
         EXPECT_FALSE(info.GetObject().ActiveSelf());
     }},
    {"ReturnEndsTheTurnHalfASecondLater",
     [](UIBattleControlTest& t) {
         const int ends = t.EndTurns();
         t.Key(engine::KeyCode::Return);
         EXPECT_FALSE(t.Hud().enableInput);
         EXPECT_TRUE(Korvane_UI::UIBattleControl::IsEndingTurn());
         // The turn ends 0.5 s after Return: at 0.4 s nothing is logged yet, and 0.2 s later, at
         // 0.6 s, it is.
         t.RunFor(0.4f, testing::kBattleFrame);
         EXPECT_EQ(t.EndTurns(), ends) << "ended before 0.5 s";
         t.RunFor(0.2f, testing::kBattleFrame);
         EXPECT_EQ(t.EndTurns(), ends + 1);
         EXPECT_TRUE(
             t.RunUntil([] { return !TurnControl::IsPlayerTurn(); }, 2.0f, testing::kBattleFrame));
         EXPECT_FALSE(Korvane_UI::UIBattleControl::IsEndingTurn());
         EXPECT_FALSE(t.Hud().GetObject().ActiveSelf());
     }},
    {"AnEndOfTurnRefusedDuringAnActionGivesTheTurnBack",
     [](UIBattleControlTest& t) {
         const int ends = t.EndTurns();
         t.Key(engine::KeyCode::Return);
         // Opened after Return was accepted, so the refusal comes at the end of the wait and not
         // at the key press.
         TurnControl::ActionCommenced();  // something still plays out when the wait ends
         t.RunFor(0.7f, testing::kBattleFrame);
         EXPECT_EQ(t.EndTurns(), ends);
         EXPECT_TRUE(TurnControl::IsPlayerTurn());
         EXPECT_FALSE(Korvane_UI::UIBattleControl::IsEndingTurn());
         EXPECT_TRUE(t.Hud().enableInput);
         EXPECT_TRUE(t.Hud().GetObject().ActiveSelf());
         // Closes the action opened by hand; left open, it would stand in the way of the second
         // Return too.
         TurnControl::ActionCompleted(0.0f);
         t.RunFor(0.2f, testing::kBattleFrame);
         // The HUD takes the end of turn again.
         t.Key(engine::KeyCode::Return);
         t.RunFor(0.7f, testing::kBattleFrame);
         EXPECT_EQ(t.EndTurns(), ends + 1);
     }},
    {"GridPressesWaitWhileTheTurnEnds",
     [](UIBattleControlTest& t) {
         Unit* me = GameControl::GetSelectedUnit();
         ASSERT_NE(me, nullptr);
         Tile* to = t.FreeWalkableTile();
         ASSERT_NE(to, nullptr);
         Tile* home = me->tile.Get();
         const int ends = t.EndTurns();
         t.Key(engine::KeyCode::Return);
         // Two presses on one free tile normally order a move. Here they fall into the wait before
         // the turn ends.
         t.Primary(to);
         t.Primary(to);
         EXPECT_TRUE(TurnControl::ClearToProceed()) << "an order started an action";
         t.RunFor(0.6f, testing::kBattleFrame);
         EXPECT_EQ(t.EndTurns(), ends + 1);
         EXPECT_EQ(me->tile.Get(), home);
     }},
};

// Names each test after its row, for example
// Presses/UIBattleControlCases.Case/ReturnEndsTheTurnHalfASecondLater.
INSTANTIATE_TEST_SUITE_P(Presses, UIBattleControlCases, ::testing::ValuesIn(kInputCases),
                         [](const auto& info) { return std::string(info.param.name); });

// At game over the blur starts rising in the step in which the banner is asked for.
TEST_F(UIBattleControlTest, GameOverRaisesTheBlur) {
    ASSERT_TRUE(Launch());
    Korvane_UI::UIBattleControl& c = *Korvane_UI::UIBattleControl::instance;
    ASSERT_TRUE(c.uiBlurEffect);
    EXPECT_FALSE(c.uiBlurEffect->IsEnabled());
    Dravik::OnGameOver(true);
    EXPECT_EQ(CountLog(engine::LogLevel::Info, "OnGameOver   fade"), 1);
    EXPECT_TRUE(c.uiBlurEffect->IsEnabled());
    // The size climbs to 2: after 0.1 s it is still on its way, and after 0.4 s in all it has
    // arrived.
    Step(0.1f);
    EXPECT_GT(c.uiBlurEffect->size, 0.0f);
    EXPECT_LT(c.uiBlurEffect->size, 2.0f);
    RunFor(0.3f, testing::kBattleFrame);
    EXPECT_FLOAT_EQ(c.uiBlurEffect->size, 2.0f);
}

}  // namespace
}  // namespace Korvane

// A seeded battle played through the battle screen with the pointer and keys alone: a unit is
// selected by a press on its tile, an instant ability armed and cast on its button, a hostile
// inspected by a secondary press, the turn ended by Return, and a press on the grid during the
// end-turn wait held, until the player's next turn opens the HUD again.
#include "tactics/battle/Dravik.h"
#include "ui/battle/BattleScreenFixture.h"

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/ui/Text.h"

#include "support/KorvaneTest.h"

namespace Korvane {
namespace {

class BattleClickThroughTest : public testing::BattleScreenFixture<KorvaneTest> {};

TEST_F(BattleClickThroughTest, OneTurnByPointerAndKeys) {
    engine::Random::InitState(20261218u);
    ASSERT_TRUE(Launch());
    Dravik::animationSpeed = 2;  // skipped animations keep the hostile turn short

    // Select an own unit by pressing its tile.
    Unit* pick = nullptr;
    for (Unit* u : Mine())
        if (u != GameControl::GetSelectedUnit() && OnScreen(u->tile.Get())) pick = u;
    if (!pick) pick = Mine().front();
    Primary(pick->tile.Get());
    ASSERT_EQ(GameControl::GetSelectedUnit(), pick);
    EXPECT_EQ(Order().lbUnitName->GetText(), pick->unitName);
    EXPECT_TRUE(Hud().abButtonList[1].rootObj->ActiveSelf());

    // Overwatch: armed by the first press on its button, cast by the second.
    Click(Hud().abButtonList[1]);
    ASSERT_EQ(Hud().currentAbIdx, 1);
    EXPECT_TRUE(Hud().tooltipObj->ActiveSelf());
    Click(Hud().abButtonList[1]);
    EXPECT_TRUE(pick->IsOverWatching());
    EXPECT_EQ(Hud().currentAbIdx, -1);
    ASSERT_TRUE(
        RunUntil([] { return TurnControl::ClearToProceed(); }, 5.0f, testing::kBattleFrame));

    // A secondary press on a hostile shows it; its close button closes it.
    Unit* hostile = nullptr;
    for (Unit* u : Theirs())
        if (OnScreen(u->tile.Get())) hostile = u;
    ASSERT_NE(hostile, nullptr);
    Secondary(hostile->tile.Get());
    ASSERT_TRUE(Info().GetObject().ActiveSelf());
    EXPECT_EQ(Info().currentUnit.Get(), hostile);
    EXPECT_EQ(Info().lbAmmo->GetText(), "-");
    RunFor(0.15f, testing::kBattleFrame);
    Click(Info().buttonClose);
    RunFor(0.3f, testing::kBattleFrame);
    EXPECT_FALSE(Info().GetObject().ActiveSelf());

    // Another unit that may still move; Return, then a move ordered in the wait is held.
    Unit* mover = nullptr;
    for (Unit* u : Mine())
        if (u != pick && u->CanMove() && OnScreen(u->tile.Get())) mover = u;
    ASSERT_NE(mover, nullptr);
    Primary(mover->tile.Get());
    ASSERT_EQ(GameControl::GetSelectedUnit(), mover);
    Tile* to = FreeWalkableTile();
    ASSERT_NE(to, nullptr);
    Tile* home = mover->tile.Get();
    const int ends = CountLog(engine::LogLevel::Info, "end turn");
    Key(engine::KeyCode::Return);
    EXPECT_FALSE(Hud().enableInput);
    Primary(to);
    Primary(to);
    EXPECT_TRUE(TurnControl::ClearToProceed());
    EXPECT_EQ(mover->tile.Get(), home);
    ASSERT_TRUE(RunUntil([] { return !TurnControl::IsPlayerTurn(); }, 3.0f, testing::kBattleFrame));
    EXPECT_EQ(CountLog(engine::LogLevel::Info, "end turn"), ends + 1);
    EXPECT_FALSE(Hud().GetObject().ActiveSelf()) << "the HUD is gone for the hostile turn";

    // The hostile side plays; the player's turn brings the HUD back.
    ASSERT_TRUE(RunUntil(
        [] {
            return GameControl::IsGameOver() ||
                   (TurnControl::IsPlayerTurn() && Korvane_UI::UIBattleHUD::instance->enableInput);
        },
        120.0f, testing::kBattleFrame));
    if (!GameControl::IsGameOver()) {
        EXPECT_TRUE(Hud().GetObject().ActiveSelf());
        EXPECT_EQ(CountLog(engine::LogLevel::Info, "OnNewTurn  2"), 1);
    }
    EXPECT_EQ(CountLog(engine::LogLevel::Error, ""), 0);
}

}  // namespace
}  // namespace Korvane

// The action lock, the turn counter and the turn-counted durations.
#include "tactics/battle/TurnControl.h"

#include "tactics/battle/DVDuration.h"
#include "tactics/battle/Dravik.h"
#include "tactics/battle/FactionManager.h"
#include "tactics/battle/GameControl.h"
#include "tactics/battle/ObjectiveTracker.h"

#include "platform/Object.h"
#include "platform/World.h"
#include "support/KorvaneTest.h"

#include <vector>

namespace Korvane {
namespace {

// A battle of `factions` sides (the player's first) with a turn controller and objectives, but
// no battle controller, so nothing ends the test's turns but the test.
class TurnControlTest : public KorvaneTest {
protected:
    void Build(int factions) {
        engine::Object& battle = engine::Object::Create("Battle");
        turns = &battle.AddComponent<TurnControl>();
        objectives = &battle.AddComponent<ObjectiveTracker>();
        auto& fm = battle.AddComponent<FactionManager>();
        for (int i = 0; i < factions; ++i) fm.factionList.push_back(Faction{i, i == 0});
        fm.Init();
        turns->Init();
        objectives->Init();
        Dravik::onGameInActionE.Add([this](bool flag) { inAction.push_back(flag); });
        Dravik::onNewTurnE.Add([this](bool isPlayer) { newTurns.push_back(isPlayer); });
    }
    // One turn change, run to its end.
    void ChangeTurn(bool advTurn) {
        TurnControl::EndTurn(advTurn);
        RunFor(0.1f, 0.02f);
    }

    TurnControl* turns = nullptr;
    ObjectiveTracker* objectives = nullptr;
    std::vector<bool> inAction;
    std::vector<bool> newTurns;
};

TEST_F(TurnControlTest, TheFirstFailSafeClearsEveryActionSixSecondsAfterItsStart) {
    Build(2);
    TurnControl::ActionCommenced();
    RunFor(1.0f, 0.05f);
    TurnControl::ActionCommenced();
    EXPECT_EQ(TurnControl::GetActionInProgress(), 2);
    RunFor(4.9f, 0.05f);  // 5.9 s after the first start
    EXPECT_EQ(TurnControl::GetActionInProgress(), 2);
    RunFor(0.15f, 0.05f);  // 6.05 s
    EXPECT_EQ(TurnControl::GetActionInProgress(), 0);
    EXPECT_TRUE(TurnControl::ClearToProceed());
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "fail safe to the rescue"), 1);
    RunFor(2.0f, 0.05f);  // the second fail-safe ends quietly
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "Exit fail safe, duration remain: "), 1);
    EXPECT_EQ(inAction, (std::vector<bool>{true, false}));
}

TEST_F(TurnControlTest, ACompletionDelayHoldsTheLock) {
    Build(2);
    TurnControl::ActionCommenced();
    TurnControl::ActionCompleted(2.5f);
    RunFor(2.45f, 0.05f);
    EXPECT_FALSE(TurnControl::ClearToProceed());
    EXPECT_TRUE(TurnControl::ClearToProceedFromOverWatch());
    RunFor(0.1f, 0.05f);
    EXPECT_TRUE(TurnControl::ClearToProceed());
    // A late completion leaves the count at 0 and says so again.
    TurnControl::ActionCompleted(0.0f);
    EXPECT_EQ(TurnControl::GetActionInProgress(), 0);
    EXPECT_EQ(inAction, (std::vector<bool>{true, false, false}));
}

TEST_F(TurnControlTest, ADurationRunsOutAfterFullCyclesOfTurns) {
    for (const auto& [factions, changes] : {std::pair{2, 4}, std::pair{3, 6}}) {
        engine::World::Clear();
        TurnControl::instance = nullptr;
        FactionManager::instance = nullptr;
        Build(factions);
        DVDuration d;
        d.Set(2);
        for (int i = 1; i <= changes; ++i) {
            EXPECT_FALSE(d.Due()) << factions << " factions, change " << i;
            d.Iterate();
        }
        EXPECT_TRUE(d.Due()) << factions << " factions";
    }
}

TEST_F(TurnControlTest, OnlyTheComputersEndOfTurnAdvancesTheCounter) {
    Build(2);
    TurnControl::StartGame();
    RunFor(0.04f, 0.02f);
    EXPECT_TRUE(newTurns.empty()) << "a turn change waits 0.05 s";
    RunFor(0.04f, 0.02f);
    EXPECT_EQ(TurnControl::GetTurnCounter(), 1);
    ChangeTurn(false);  // the player's end of turn
    EXPECT_EQ(TurnControl::GetTurnCounter(), 1);
    ChangeTurn(true);  // the computer's
    EXPECT_EQ(TurnControl::GetTurnCounter(), 2);
    EXPECT_EQ(newTurns, (std::vector<bool>{true, false, true}));
    // The same number reported twice is tested once.
    EXPECT_EQ(objectives->lastTurn, 2);
}

TEST_F(TurnControlTest, TheTurnLimitIsLostAtTurn9999) {
    Build(2);
    engine::Object& battle = engine::Object::Create("Controller");
    battle.AddComponent<GameControl>();
    Step(0.0f);
    turns->turnCounter = 9997;
    ChangeTurn(true);
    EXPECT_EQ(TurnControl::GetTurnCounter(), 9998);
    EXPECT_FALSE(GameControl::IsGameOver());
    ChangeTurn(true);
    EXPECT_TRUE(GameControl::IsGameOver());
    EXPECT_FALSE(GameControl::GetBattleWon());
    // Once over, an end of turn changes nothing.
    const auto seen = newTurns.size();
    ChangeTurn(true);
    EXPECT_EQ(TurnControl::GetTurnCounter(), 9999);
    EXPECT_EQ(newTurns.size(), seen);
}

TEST_F(TurnControlTest, WithoutATurnControllerTheCounterReadsOne) {
    EXPECT_EQ(TurnControl::GetTurnCounter(), 1);
    TurnControl::ActionCompleted(0.0f);
    EXPECT_EQ(TurnControl::GetActionInProgress(), 0);
}

}  // namespace
}  // namespace Korvane

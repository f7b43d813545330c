// The action lock, the turn counter and the turn-counted durations.
#include "tactics/battle/TurnControl.h"

#include "tactics/battle/DVDuration.h"
#include "tactics/battle/Dravik.h"
#include "tactics/battle/FactionManager.h"
#include "tactics/battle/GameControl.h"
#include "tactics/battle/ObjectiveTracker.h"
#include "tactics/battle/SelfDeactivator.h"
#include "tactics/units/Unit.h"

#include "platform/Object.h"
#include "platform/World.h"
#include "support/KorvaneTest.h"

#include <string>
#include <utility>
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
        FactionManager::SetupFaction();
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

TEST_F(TurnControlTest, AnActionTakingTheLockInTheFrameItIsFreedIsNotTakenForAStuckOne) {
    Build(2);
    // The next action starts the moment the first lets go, 4 s in; it lets go 4 s later.
    bool next = true;
    Dravik::onGameInActionE.Add([&next](bool flag) {
        if (flag || !std::exchange(next, false)) return;
        TurnControl::ActionCommenced();
        TurnControl::ActionCompleted(4.0f);
    });
    TurnControl::ActionCommenced();
    TurnControl::ActionCompleted(4.0f);
    RunFor(6.05f, 0.05f);
    EXPECT_EQ(TurnControl::GetActionInProgress(), 1) << "the second action still holds the lock";
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "fail safe to the rescue"), 0);
    RunFor(2.0f, 0.05f);
    EXPECT_TRUE(TurnControl::ClearToProceed());
    RunFor(6.0f, 0.05f);
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "fail safe to the rescue"), 0);
    EXPECT_EQ(CountLog(engine::LogLevel::Warning, "Exit fail safe, duration remain: "), 2);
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

// A turn controller whose own scheme is one unit per turn goes stats-based and starts counting
// at 1; the asset's scheme comes only after that.
TEST_F(TurnControlTest, OneUnitPerTurnStartsStatsBasedAtOne) {
    engine::Object& battle = engine::Object::Create("Battle");
    TurnControl& t = battle.AddComponent<TurnControl>();
    t.turnMode = _TurnMode::UnitPerTurn;
    t.Init();
    EXPECT_EQ(t.moveOrder, _MoveOrder::StatsBased);
    EXPECT_EQ(t.turnCounter, 1);
    for (const _TurnMode mode : {_TurnMode::FactionPerTurn, _TurnMode::FactionUnitPerTurn}) {
        t.turnMode = mode;
        t.moveOrder = _MoveOrder::Random;
        t.Init();
        EXPECT_EQ(t.moveOrder, _MoveOrder::Random);
        EXPECT_EQ(t.turnCounter, 0);
    }
}

// The player may pick a unit only of the acting faction, only under the free move order and
// not when one unit acts per turn; a refused tap selects nothing.
TEST_F(TurnControlTest, TappingSelectsOnlyUnderTheFreeOrderOfWholeFactions) {
    Build(2);
    TurnControl::StartGame();
    RunFor(0.1f, 0.02f);  // the player's faction acts
    ASSERT_TRUE(TurnControl::IsPlayerTurn());
    Unit& own = engine::Object::Create("Own").AddComponent<Unit>();
    Unit& hostile = engine::Object::Create("Hostile").AddComponent<Unit>();
    hostile.factionID = 1;
    struct Row {
        _TurnMode mode;
        _MoveOrder order;
        bool own, hostile;
    };
    const Row rows[] = {{_TurnMode::FactionPerTurn, _MoveOrder::Free, true, false},
                        {_TurnMode::FactionUnitPerTurn, _MoveOrder::Free, true, false},
                        {_TurnMode::FactionPerTurn, _MoveOrder::Random, false, false},
                        {_TurnMode::FactionPerTurn, _MoveOrder::StatsBased, false, false},
                        {_TurnMode::UnitPerTurn, _MoveOrder::Free, false, false},
                        {_TurnMode::UnitPerTurn, _MoveOrder::StatsBased, false, false}};
    for (const Row& row : rows) {
        turns->turnMode = row.mode;
        turns->moveOrder = row.order;
        const std::string what = std::to_string(static_cast<int>(row.mode)) + "/" +
                                 std::to_string(static_cast<int>(row.order));
        EXPECT_EQ(GameControl::CanSelectUnit(&own), row.own) << what;
        EXPECT_EQ(GameControl::CanSelectUnit(&hostile), row.hostile) << what;
        GameControl::ClearSelectedUnit();
        GameControl::SelectUnit(&own, true);
        EXPECT_EQ(GameControl::GetSelectedUnit() == &own, row.own) << what;
        GameControl::SelectUnit(&hostile, true);
        EXPECT_EQ(GameControl::GetSelectedUnit() == &hostile, false) << what;
    }
}

// An effect that takes itself back after a time or after whole cycles of turns.
class SelfDeactivatorTest : public TurnControlTest {
protected:
    // An effect object, enabled once its fields are set; it belongs to no pool, so taking it
    // back destroys it.
    engine::Ref<engine::Object> Effect(SelfDeactivator::_Type type, float duration) {
        engine::Object& object = engine::Object::Create("Effect");
        object.SetActive(false);
        auto& d = object.AddComponent<SelfDeactivator>();
        d.timerTrackType = type;
        d.duration = duration;
        object.SetActive(true);
        return engine::Ref<engine::Object>(&object);
    }
    // Raises `n` turn changes and lets the frame end.
    void NewTurns(int n) {
        for (int i = 0; i < n; ++i) Dravik::OnNewTurn(i % 2 == 0);
        Step();
    }
};

TEST_F(SelfDeactivatorTest, ARealTimeEffectGoesAfterItsSeconds) {
    Build(2);
    const auto effect = Effect(SelfDeactivator::_Type::RealTime, 1.5f);
    RunFor(1.4f, 0.05f);
    EXPECT_TRUE(effect);
    NewTurns(10);  // turns mean nothing to it
    RunFor(0.2f, 0.05f);
    EXPECT_FALSE(effect);
}

// Turn cycles: a duration of n whole cycles lasts n x factions turn changes; a fraction of a
// cycle is dropped.
TEST_F(SelfDeactivatorTest, ATurnBasedEffectLastsWholeCyclesOfTurns) {
    struct Row {
        int factions;
        float duration;
        int changes;  // the turn change that takes it back
    };
    for (const Row& row :
         {Row{2, 2.0f, 4}, Row{2, 2.9f, 4}, Row{3, 1.0f, 3}, Row{3, 2.5f, 6}, Row{2, 0.0f, 1}}) {
        engine::World::Clear();
        TurnControl::instance = nullptr;
        FactionManager::instance = nullptr;
        Build(row.factions);
        const auto effect = Effect(SelfDeactivator::_Type::TurnBased, row.duration);
        NewTurns(row.changes - 1);
        EXPECT_TRUE(effect) << row.factions << " factions, " << row.duration;
        NewTurns(1);
        EXPECT_FALSE(effect) << row.factions << " factions, " << row.duration;
    }
}

// Besides turn changes a lost faction counts, or a lost unit when one unit acts per turn, and
// never both. An effect of no cycles goes at its first count.
TEST_F(SelfDeactivatorTest, LossesCountByTheTurnScheme) {
    struct Row {
        _TurnMode mode;
        bool unitLost;  // else a faction is lost
        bool counted;
    };
    for (const Row& row :
         {Row{_TurnMode::FactionPerTurn, false, true}, Row{_TurnMode::FactionPerTurn, true, false},
          Row{_TurnMode::FactionUnitPerTurn, false, true},
          Row{_TurnMode::FactionUnitPerTurn, true, false},
          Row{_TurnMode::UnitPerTurn, false, false}, Row{_TurnMode::UnitPerTurn, true, true}}) {
        engine::World::Clear();
        TurnControl::instance = nullptr;
        FactionManager::instance = nullptr;
        Build(2);
        turns->turnMode = row.mode;
        const auto effect = Effect(SelfDeactivator::_Type::TurnBased, 0.0f);
        Unit& unit = engine::Object::Create("Unit").AddComponent<Unit>();
        if (row.unitLost)
            Dravik::OnAIUnitDestroyed(&unit);
        else
            Dravik::OnFactionDestroyed(1);
        Step();
        EXPECT_EQ(!effect, row.counted)
            << static_cast<int>(row.mode) << (row.unitLost ? " unit" : " faction");
    }
}

// A disabled effect hears nothing; enabled again, it counts its duration afresh.
TEST_F(SelfDeactivatorTest, ADisabledEffectStopsCounting) {
    Build(2);
    const auto effect = Effect(SelfDeactivator::_Type::TurnBased, 1.0f);
    NewTurns(1);
    effect->SetActive(false);
    NewTurns(5);
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->GetComponent<SelfDeactivator>()->durationCounter.duration, 1);
    effect->SetActive(true);
    NewTurns(1);
    EXPECT_TRUE(effect) << "counting starts again from two turn changes";
    NewTurns(1);
    EXPECT_FALSE(effect);
}

}  // namespace
}  // namespace Korvane

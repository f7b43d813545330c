#pragma once

#include "tactics/battle/_TurnMode.h"

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

#include <cstdint>

namespace Korvane {

// Passes the turn from faction to faction, counts turns and keeps the action lock: the count
// of actions in progress (moves, attacks, abilities, camera sequences) that everything else
// consults before starting something new. Each action starts its own fail-safe: if the count
// has not come back to 0 within 6 s of scaled frame time after that action's start, the whole
// count is cleared. A release counts even when the next action takes the lock in the same
// frame, so actions that follow each other without a gap are not taken for one stuck action. One
// turn controller lives in each battle object.
class TurnControl : public engine::Component {
public:
    static std::int32_t actionInProgress;  // never below 0
    static std::uint32_t lockReleases;     // times the count came back to 0
    static engine::Ref<TurnControl> instance;
    static constexpr float failSafeDuration = 6.0f;

    // Set-up by the battle controller, the first turn, and the end of a faction's turn; the
    // counter advances only when advTurn is set.
    void Init();
    static void StartGame();
    static void EndTurn(bool advTurn);

    // The action lock.
    static void ActionCommenced();
    static void ActionCompleted(float delay);
    static bool ClearToProceed();
    static bool ClearToProceedFromOverWatch();
    static std::int32_t GetActionInProgress();

    // 1 when no turn controller exists.
    static std::int32_t GetTurnCounter();
    static void SetTurnCounter(std::int32_t val);
    static _TurnMode GetTurnMode();
    static _MoveOrder GetMoveOrder();
    static bool IsPlayerTurn();
    // The selected unit has used up its move (unless the battle is over).
    static void SelectedUnitMoveDepleted();
    // A unit died or retreated: every effect ticks once.
    static void OnUnitDestroyed();

    void OnCreate() override;

    _TurnMode turnMode = _TurnMode::FactionPerTurn;
    _MoveOrder moveOrder = _MoveOrder::Free;
    std::int32_t turnCounter = -1;

private:
    engine::Routine _EndTurn(bool advTurn);
    engine::Routine FailSafe();
    engine::Routine _ActionCompleted(float delay);
};

}  // namespace Korvane

/*
 * Runs turn changes and the action lock as routines on the one registered instance, while the
 * lock's count and release number are static and shared by all of them. Ending a turn waits
 * briefly, then updates counter, effects, factions and objectives before announcing the new turn.
 * Actions raise the count when they commence and lower it on completion. Init has to run before
 * StartGame, which passes through the ordinary end of a turn.
 */
#include "tactics/battle/TurnControl.h"

#include "core/MainControl.h"
#include "save/KVSave.h"
#include "tactics/battle/Dravik.h"
#include "tactics/battle/FactionManager.h"
#include "tactics/battle/GameControl.h"
#include "tactics/battle/ObjectiveTracker.h"
#include "tactics/units/EffectTracker.h"

#include "platform/Log.h"
#include "platform/Reset.h"
#include "platform/Time.h"

#include <algorithm>
#include <limits>
#include <string>

namespace Korvane {

std::int32_t TurnControl::actionInProgress = 0;
std::uint32_t TurnControl::lockReleases = 0;
engine::Ref<TurnControl> TurnControl::instance;

KORVANE_REGISTER_RESET(TurnControl) {
    TurnControl::actionInProgress = 0;
    TurnControl::lockReleases = 0;
    TurnControl::instance = nullptr;
}

void TurnControl::OnCreate() {
    if (!instance) instance = this;
}

void TurnControl::Init() {
    if (!instance) instance = this;
    actionInProgress = 0;
    turnCounter = 0;
    if (turnMode == _TurnMode::UnitPerTurn) {
        moveOrder = _MoveOrder::StatsBased;
        turnCounter = 1;
    }
    // A loaded battle's saved count replaces either starting value above, so this stays last. In a
    // new FactionPerTurn battle the 0 becomes 1 through StartGame.
    if (MainControl::loadingBattle) turnCounter = KVSave::LoadTurnCount();
}

void TurnControl::StartGame() {
    EndTurn(true);
}

void TurnControl::EndTurn(bool advTurn) {
    if (TurnControl* self = instance.Get()) self->StartRoutine(self->_EndTurn(advTurn));
}

engine::Routine TurnControl::_EndTurn(bool advTurn) {
    if (GameControl::IsGameOver()) co_return;
    co_await engine::WaitSeconds{0.05};
    // The phase is not asked again: a turn change under way when the battle ends completes.
    if (advTurn && turnCounter < std::numeric_limits<std::int32_t>::max()) turnCounter += 1;
    EffectTracker::IterateEffectDuration();
    // The faction changes before the announcement, so IsPlayerTurn below answers for the side
    // whose turn begins.
    FactionManager::EndTurn_FactionPerTurn();
    ObjectiveTracker::OnNewTurn(turnCounter);
    Dravik::OnNewTurn(FactionManager::IsPlayerTurn());
}

// ---- Action lock ----------------------------------------------------------------------------

void TurnControl::ActionCommenced() {
    // Only the step from 0 to 1 is announced, so the test has to precede the increment.
    if (actionInProgress == 0) Dravik::OnGameInAction(true);
    actionInProgress += 1;
    if (TurnControl* self = instance.Get()) self->StartRoutine(self->FailSafe());
}

engine::Routine TurnControl::FailSafe() {
    float left = failSafeDuration;
    // Tells this action's lock from a later one. If A ends and B starts in the same frame, the
    // count reads 1 again but the number has moved on, so A's watch exits instead of timing B.
    const std::uint32_t releases = lockReleases;
    while (left > 0.0f && actionInProgress > 0 && lockReleases == releases) {
        left -= engine::Time::DeltaTime();
        co_await engine::NextFrame{};
    }
    if (left <= 0.0f) {
        // Every action started since is cleared with this one.
        engine::Log::Warning("fail safe to the rescue");
        actionInProgress = 0;
        // Counting the clear as a release makes the watches of the other cleared actions exit too.
        ++lockReleases;
        Dravik::OnGameInAction(false);
    } else {
        engine::Log::Warning("Exit fail safe, duration remain: " + std::to_string(left));
    }
}

void TurnControl::ActionCompleted(float delay) {
    if (TurnControl* self = instance.Get()) self->StartRoutine(self->_ActionCompleted(delay));
}

engine::Routine TurnControl::_ActionCompleted(float delay) {
    if (delay > 0.0f) co_await engine::WaitSeconds{delay};
    // Only the step from 1 to 0 is a release. A completion arriving after the fail-safe finds 0,
    // adds no release and leaves the count at 0.
    if (actionInProgress == 1) ++lockReleases;
    actionInProgress = std::max(0, actionInProgress - 1);
    if (actionInProgress == 0) Dravik::OnGameInAction(false);
}

bool TurnControl::ClearToProceed() {
    return actionInProgress == 0;
}
bool TurnControl::ClearToProceedFromOverWatch() {
    // Passes at a count of 0 or 1, so one action may still be in progress.
    return actionInProgress < 2;
}
std::int32_t TurnControl::GetActionInProgress() {
    return actionInProgress;
}

// ---- Queries --------------------------------------------------------------------------------

std::int32_t TurnControl::GetTurnCounter() {
    const TurnControl* self = instance.Get();
    return self ? self->turnCounter : 1;
}
void TurnControl::SetTurnCounter(std::int32_t val) {
    if (TurnControl* self = instance.Get()) self->turnCounter = val;
}
_TurnMode TurnControl::GetTurnMode() {
    const TurnControl* self = instance.Get();
    return self ? self->turnMode : _TurnMode::FactionPerTurn;
}
_MoveOrder TurnControl::GetMoveOrder() {
    const TurnControl* self = instance.Get();
    return self ? self->moveOrder : _MoveOrder::Free;
}
bool TurnControl::IsPlayerTurn() {
    return FactionManager::IsPlayerTurn();
}

void TurnControl::SelectedUnitMoveDepleted() {
    if (!GameControl::IsGameOver()) Dravik::OnAllUnitOutOfMove();
}

void TurnControl::OnUnitDestroyed() {
    EffectTracker::IterateEffectDuration();
}

}  // namespace Korvane

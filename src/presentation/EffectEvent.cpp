/*
 * Runs on each enabling, so showing the object again takes the lock again; every ActionCommenced
 * needs its matching ActionCompleted.
 */
#include "presentation/EffectEvent.h"

#include "tactics/battle/TurnControl.h"

namespace Korvane {

void EffectEvent::OnEnable() {
    if (turnControlDelay > 0.0f) StartRoutine(HoldRoutine());
}

engine::Routine EffectEvent::HoldRoutine() {
    TurnControl::ActionCommenced();
    co_await engine::NextFrame{};
    TurnControl::ActionCompleted(turnControlDelay);
}

}  // namespace Korvane

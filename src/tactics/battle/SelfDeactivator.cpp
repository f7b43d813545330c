/*
 * Starts a countdown when its object is enabled and returns the object to the pool at the end.
 * Real time is left to the pool's delayed Unspawn; turn-based counting subscribes to the Dravik
 * events until OnDisable.
 */
#include "tactics/battle/SelfDeactivator.h"

#include "presentation/ObjectPoolManager.h"
#include "tactics/battle/Dravik.h"
#include "tactics/battle/TurnControl.h"

#include "platform/Object.h"
#include "platform/Ref.h"

namespace Korvane {

void SelfDeactivator::OnEnable() {
    if (timerTrackType == _Type::TurnBased) {
        // The cast drops the fraction, so 2.7 counts as 2.
        durationCounter.Set(static_cast<std::int32_t>(duration));
        // The handlers hold a handle, not a bare pointer, so a call after the component is gone
        // does nothing.
        engine::Ref<SelfDeactivator> self(this);
        newTurnId_ = Dravik::onNewTurnE.Add([self](bool flag) {
            if (self) self->IterateDuration(flag);
        });
        unitDestroyedId_ = Dravik::onUnitDestroyedE.Add([self](Unit* unit) {
            if (self) self->OnUnitDestroyed(unit);
        });
        factionDestroyedId_ = Dravik::onFactionDestroyedE.Add([self](std::int32_t facID) {
            if (self) self->OnFactionDestroyed(facID);
        });
    } else {
        ObjectPoolManager::Unspawn(&GetObject(), duration);
    }
}

void SelfDeactivator::OnDisable() {
    if (timerTrackType != _Type::TurnBased) return;
    // A pooled object is enabled again later; without the removal each reuse would add another set
    // of handlers and count too fast.
    Dravik::onNewTurnE.Remove(newTurnId_);
    Dravik::onUnitDestroyedE.Remove(unitDestroyedId_);
    Dravik::onFactionDestroyedE.Remove(factionDestroyedId_);
}

void SelfDeactivator::IterateDuration(bool /*flag*/) {
    durationCounter.Iterate();
    if (durationCounter.duration <= 0) ObjectPoolManager::Unspawn(&GetObject());
}

void SelfDeactivator::OnUnitDestroyed(Unit* /*unit*/) {
    // This handler and the next test opposite modes, so a faction that falls with its last unit
    // counts one step, not two.
    if (TurnControl::GetTurnMode() == _TurnMode::UnitPerTurn) IterateDuration(false);
}

void SelfDeactivator::OnFactionDestroyed(std::int32_t /*facID*/) {
    if (TurnControl::GetTurnMode() != _TurnMode::UnitPerTurn) IterateDuration(false);
}

}  // namespace Korvane

#pragma once

#include "tactics/battle/DVDuration.h"

#include "platform/Component.h"
#include "platform/Event.h"

#include <cstdint>

namespace Korvane {

class Unit;

// Sits on a pooled effect object and gives it back to the pool after a time, or after a
// number of turn cycles (counted by turn changes and lost factions, or by lost units when one
// unit acts per turn).
class SelfDeactivator : public engine::Component {
public:
    enum class _Type : std::int32_t { RealTime = 0, TurnBased = 1 };

    _Type timerTrackType = _Type::RealTime;
    float duration = 1.0f;  // seconds, or turn cycles (whole ones)
    DVDuration durationCounter;

    // Handlers of the battle events.
    void IterateDuration(bool flag);
    void OnUnitDestroyed(Unit* unit);
    void OnFactionDestroyed(std::int32_t facID);

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::HandlerId newTurnId_ = 0;
    engine::HandlerId unitDestroyedId_ = 0;
    engine::HandlerId factionDestroyedId_ = 0;
};

}  // namespace Korvane

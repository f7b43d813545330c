#pragma once

#include "platform/Component.h"
#include "platform/Routine.h"

namespace Korvane {

// Holds the battle's action lock while an effect plays: shown with a delay above 0, it takes
// an action in progress and, one frame later, reports it done after the delay, so the battle
// goes on only once the delay has passed. With delay 0 it leaves the lock alone.
class EffectEvent : public engine::Component {
public:
    void OnEnable() override;

    float turnControlDelay = 0.0f;

private:
    engine::Routine HoldRoutine();
};

}  // namespace Korvane

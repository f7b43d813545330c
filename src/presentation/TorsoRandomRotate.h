#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace Korvane {

class Unit;

// A cosmetic behaviour on a unit model's torso: from time to time it turns the torso to a random
// angle between -30 and 30 degrees about the vertical axis, and holds it straight while the unit
// acts. Switching it on restarts its routine.
class TorsoRandomRotate : public engine::Component {
public:
    void OnEnable() override;

    engine::Ref<Unit> unit;  // the unit whose actions hold the torso straight
    float minInterval = 3.0f;
    float maxInterval = 7.0f;
    float turnSpeed = 45.0f;  // degrees per second

private:
    engine::Routine RotateRoutine();
};

}  // namespace Korvane

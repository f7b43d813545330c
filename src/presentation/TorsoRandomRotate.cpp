#include "presentation/TorsoRandomRotate.h"

#include "tactics/units/Unit.h"

#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Time.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace Korvane {

void TorsoRandomRotate::OnEnable() {
    StopAllRoutines();
    if (!unit) unit = GetComponentInParent<Unit>();
    StartRoutine(RotateRoutine());
}

engine::Routine TorsoRandomRotate::RotateRoutine() {
    float current = 0.0f;
    float wanted = 0.0f;
    double nextTurn = engine::Time::TimeSinceStart() + maxInterval;
    while (true) {
        const Unit* u = unit.Get();
        if (u && u->IsInAction()) {
            wanted = 0.0f;
        } else if (engine::Time::TimeSinceStart() >= nextTurn) {
            wanted = engine::Random::Range(-30.0f, 30.0f);
            nextTurn = engine::Time::TimeSinceStart() +
                       static_cast<double>(engine::Random::Range(minInterval, maxInterval));
        }
        const float step = turnSpeed * engine::Time::DeltaTime();
        current += std::clamp(wanted - current, -step, step);
        GetTransform().SetLocalRotation(
            glm::angleAxis(glm::radians(current), glm::vec3(0.0f, 1.0f, 0.0f)));
        co_await engine::NextFrame{};
    }
}

}  // namespace Korvane

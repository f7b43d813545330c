#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

#include <glm/gtc/quaternion.hpp>

namespace Korvane {

class Unit;

// The idle sway of a mech's torso. Switched on, it turns the torso at once to a random yaw
// between `min` and `max` degrees, holds it 1 to 4 s, then every 1.5 to 3.5 s picks a new yaw
// and a turning speed of 3 or 4 and eases toward it. While its unit acts, the torso keeps the
// rotation it has (the unit's own moves aim it) and the sway waits 1 to 3 s before it looks
// again.
class TorsoRandomRotate : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    float min = -30.0f;
    float max = 30.0f;
    engine::Ref<Unit> unit;  // scene-set: the unit whose actions hold the torso
    glm::quat targetRot{1.0f, 0.0f, 0.0f, 0.0f};
    float rotateSpeed = 0.0f;

private:
    bool Acting() const;
    engine::Routine RotateRoutine();
};

}  // namespace Korvane

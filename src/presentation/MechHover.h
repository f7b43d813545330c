#pragma once

#include "platform/Component.h"

namespace Korvane {

// The hover bob of a mech model: its local height rises and falls by up to twice `magnitude`
// about where it stood on the first frame, each model at its own phase and a slightly varied
// frequency; half as far outside a battle (in the hangar).
class MechHover : public engine::Component {
public:
    void OnStart() override;
    void OnUpdate() override;
    void SetAnchor(float val) { anchor = val; }

    float magnitude = 0.05f;
    float frequency = 3.0f;
    float offset = 0.0f;
    float anchor = 0.0f;
};

}  // namespace Korvane

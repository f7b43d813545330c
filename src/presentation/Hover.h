#pragma once

#include "platform/Component.h"

namespace Korvane {

// A bobbing prop: its local height rises and falls by up to twice `magnitude` above where it
// stood on its first frame, at a phase of its own.
class Hover : public engine::Component {
public:
    void OnStart() override;
    void OnUpdate() override;

    float magnitude = 0.0f;
    float frequency = 0.0f;
    float offset = 0.0f;
    float anchor = 0.0f;
};

}  // namespace Korvane

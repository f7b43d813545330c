#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace engine {
class LensFlare;
}

namespace Korvane {

// A flickering light: its lens flare's brightness wavers by 5 % about what it was on the first
// frame, at 4 to 6 radians a second and a phase of its own.
class FlareBlink : public engine::Component {
public:
    void OnStart() override;
    void OnUpdate() override;

    engine::Ref<engine::LensFlare> flare;
    float defaultValue = 0.0f;
    float deviation = 0.0f;
    float freq = 0.0f;
    float offset = 0.0f;
};

}  // namespace Korvane

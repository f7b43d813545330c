#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

#include <functional>
#include <vector>

namespace engine {
class ParticleSystem;
}

namespace Korvane {

// The end of an effect. Stop hands over to the installed callback when there is one (the
// effect fades itself out); otherwise it switches off every emitter of the effect, so that the
// particles in the air fade as they would, and destroys the effect `destroyDelay` seconds
// later. With the developer switch on, Space stops every effect that has one.
class VisualEffectStopper : public engine::Component {
public:
    void OnCreate() override;
    void OnUpdate() override;

    void Stop();
    void SetCallback(std::function<void()> func) { stopCallback = std::move(func); }

    std::function<void()> stopCallback;
    float destroyDelay = 3.0f;
    std::vector<engine::Ref<engine::ParticleSystem>> pSystemList;
};

}  // namespace Korvane

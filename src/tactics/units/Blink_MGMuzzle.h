#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace engine {
class Renderer;
}

namespace Korvane {

// Sits on a machine-gun muzzle flash: while shown it flickers on and off every 0.05 s and
// jitters a little about its place ahead of the muzzle.
class Blink_MGMuzzle : public engine::Component {
public:
    static constexpr float kBlinkTime = 0.05f;

    Blink_MGMuzzle() = default;
    Blink_MGMuzzle(const Blink_MGMuzzle& other);

    void OnStart() override;
    void OnEnable() override;

    float posOffset = 0.025f;
    engine::Ref<engine::Renderer> ren;
    engine::Ref<engine::Transform> thisT;

private:
    engine::Routine Blink();
};

}  // namespace Korvane

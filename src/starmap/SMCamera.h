#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace Korvane {

// The star-map camera rig: it leans a few degrees toward the pointer while the main screen
// allows it, and shakes the camera inside it on request. The screen centre is taken on the
// rig's first frame. Tilt and shake run on real frame time.
class SMCamera : public engine::Component {
public:
    static engine::Ref<SMCamera> instance;

    // A one-second shake of magnitude 0.8, fading out (encounter scripts call it).
    static void Shake();

    void OnStart() override;
    void OnUpdate() override;

    // Settings the scene may change.
    float maxRotX = 5.0f;  // largest roll in degrees, at full horizontal tilt
    float maxRotY = 2.0f;  // largest pitch in degrees, at full vertical tilt
    float speed = 2.0f;    // slerp rate per second toward the tilt
    // State.
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    float tiltFactorX = 0.0f;  // -1 to 1
    float tiltFactorY = 0.0f;
    engine::Ref<engine::Transform> thisT;
    engine::Ref<engine::Transform> camT;  // the camera inside the rig

private:
    engine::Routine _Shake(float magnitude);
};

}  // namespace Korvane

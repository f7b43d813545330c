#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace engine {
class Camera;
}

namespace Korvane {

// The battle camera rig. Its moves come with the battle view; the environments ask it for the
// camera whose bloom they set.
class CameraControl : public engine::Component {
public:
    static engine::Ref<CameraControl> instance;

    // The camera on the rig's object, or none without a rig.
    static engine::Camera* GetCamera();

    void OnCreate() override;
};

}  // namespace Korvane

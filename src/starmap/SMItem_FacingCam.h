#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Ref.h"

namespace Korvane {

// A sprite that turns with the star-map camera, once the ship has stood at an object.
class SMItem_FacingCam : public engine::Component {
public:
    void OnCreate() override;
    void OnUpdate() override;

    engine::Ref<engine::Transform> thisT;
};

}  // namespace Korvane

#pragma once

#include "platform/Component.h"

namespace Korvane {

// Keeps an aiming effect upright: each frame its world rotation is set back to none, whatever
// its parent does.
class VEC_AimShot : public engine::Component {
public:
    void OnUpdate() override;
};

}  // namespace Korvane

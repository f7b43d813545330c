#pragma once

#include "platform/Component.h"

namespace Korvane {

// Unsettles a field of rocks once, on its first frame: each direct child moves up or down by
// up to 0.2 units.
class ShuffleAsteroidPos : public engine::Component {
public:
    void OnStart() override;
};

}  // namespace Korvane

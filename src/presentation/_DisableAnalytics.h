#pragma once

#include "platform/Component.h"

namespace Korvane {

// Turns the platform's built-in usage reporting off when its scene starts. This game's platform
// collects and sends no usage data, device statistics or performance reports at all, so there
// is nothing to switch; the game sends none of its own either.
class _DisableAnalytics : public engine::Component {
public:
    void OnStart() override;
};

}  // namespace Korvane

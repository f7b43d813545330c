#pragma once

#include "platform/Component.h"

namespace Korvane {

// Varies a stand of props once, on its first frame: each direct child turns by a random whole
// number of degrees about its own forward axis and is scaled by 0.85 to 1.15.
class RandomRotateTree : public engine::Component {
public:
    void OnStart() override;
};

}  // namespace Korvane

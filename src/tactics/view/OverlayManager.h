#pragma once

#include "platform/Component.h"

namespace Korvane {

// The battle's tile markers. Its marker pools come with the battle view.
class OverlayManager : public engine::Component {
public:
    void Init() {}
};

}  // namespace Korvane

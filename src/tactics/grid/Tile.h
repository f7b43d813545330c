#pragma once

#include "platform/Component.h"

#include <cstdint>

namespace Korvane {

// One cell of the battle grid. Battle code refers to tiles, never to raw coordinates; a saved
// battle refers to them by index.
class Tile : public engine::Component {
public:
    std::int32_t index = 0;
    bool isObjectiveDestination = false;  // reaching it wins a Destination battle
};

}  // namespace Korvane

#pragma once

#include <cstdint>

namespace Korvane {

// One side of a battle: the player's at list position 0 with ID 0, the hostile one at
// position 1 with ID 1. Faction IDs equal list positions.
struct Faction {
    std::int32_t ID = 0;
    bool isPlayerFaction = false;
};

}  // namespace Korvane

#pragma once

#include <cstdint>

namespace Korvane {

// The kinds of star-map object, stored as an integer. An enum class: `location`, `hostile`,
// `distress` and `hunter` would otherwise be loose names of the game's namespace.
enum class _SMObjType : std::int32_t {
    location = 0,  // a settlement (SMLocation)
    poi = 1,       // point of interest
    civic = 2,     // civilian convoy
    hostile = 3,   // pirate fleet
    distress = 4,  // distress signal
    hunter = 5,    // hunter squadron
};

}  // namespace Korvane

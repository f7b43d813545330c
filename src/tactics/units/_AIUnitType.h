#pragma once

#include <cstdint>

namespace Korvane {

// How the computer player runs a hostile unit.
enum _AIUnitType : std::int32_t {
    Default = 0,
    Kamikaze = 1,
    SupportO = 2,
    SupportD = 3,
    Spawner = 4,
};

}  // namespace Korvane

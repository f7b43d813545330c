#pragma once

#include <cstdint>

namespace Korvane {

// The phases of a battle: Initialization, then Play, then Over. UnitDeployment belongs to a
// manual deployment that this game's battles never enter.
enum class _GamePhase : std::int32_t {
    Initialization = 0,
    UnitDeployment = 1,
    Play = 2,
    Over = 3,
};

}  // namespace Korvane

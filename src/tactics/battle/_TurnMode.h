#pragma once

#include <cstdint>

namespace Korvane {

// How turns pass. The game's battles run FactionPerTurn; UnitPerTurn counts durations in units
// and stops the player from picking units.
enum class _TurnMode : std::int32_t {
    FactionPerTurn = 0,
    FactionUnitPerTurn = 1,
    UnitPerTurn = 2,
};

// The order of units within a turn; only Free lets the player pick.
enum class _MoveOrder : std::int32_t {
    Free = 0,
    Random = 1,
    StatsBased = 2,
};

}  // namespace Korvane

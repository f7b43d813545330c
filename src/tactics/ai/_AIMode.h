#pragma once

#include <cstdint>

namespace Korvane {

// How eagerly the computer player's faction seeks the fight. Only Aggressive changes what its
// units do: every unit then acts as if woken. (A scoped enumeration: plain names such as
// Trigger would clash with other names of the game.)
enum class _AIMode : std::int32_t {
    Passive = 0,
    Trigger = 1,
    Aggressive = 2,
};

}  // namespace Korvane

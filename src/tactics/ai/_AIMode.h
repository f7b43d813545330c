#pragma once

#include <cstdint>

namespace Korvane {

// How the computer player treats its units: under Aggressive every unit acts as if woken by a
// nearby player unit; Passive and Trigger leave unwoken units to wander.
enum class _AIMode : std::int32_t {
    Passive = 0,
    Trigger = 1,
    Aggressive = 2,
};

}  // namespace Korvane

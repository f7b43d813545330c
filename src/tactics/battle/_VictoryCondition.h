#pragma once

#include <cstdint>

namespace Korvane {

// A battle's objective. Every battle of the game is DestroyAll; Explore has no check.
enum class _VictoryCondition : std::int32_t {
    DestroyAll = 0,
    DestroySpecific = 1,
    Collectible = 2,
    Explore = 3,
    Destination = 4,
    Survive = 5,
};

}  // namespace Korvane

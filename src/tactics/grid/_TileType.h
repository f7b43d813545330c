#pragma once

#include <cstdint>

namespace Korvane {

// The shape of the grid's cells. Only hexagonal grids are built. An enum class because `Hex`
// and `Square` are plain words that other parts of the game could use; stored by cast.
enum class _TileType : std::int32_t {
    Hex = 0,
    Square = 1,
};

}  // namespace Korvane

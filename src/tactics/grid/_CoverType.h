#pragma once

#include <cstdint>

namespace Korvane {

// The kind of cover an obstacle gives a tile on one side. An enum class because `None` would
// clash with other names of the game's namespace; stored by cast.
enum class _CoverType : std::int32_t {
    None = 0,
    Half = 1,
    Full = 2,
};

}  // namespace Korvane

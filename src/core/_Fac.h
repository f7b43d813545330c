#pragma once

#include <cstdint>

namespace Korvane {

// The great powers of the sector. A battle started with a value above Syndicate fights a
// hostile faction drawn at random. An enum class: its values must not mix with the battle's
// faction indices, which are plain integers.
enum class _Fac : std::int32_t {
    Federation = 0,
    Alliance = 1,
    TradeUnion = 2,
    Syndicate = 3,
    Rand = 4,
};

}  // namespace Korvane

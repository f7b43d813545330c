#pragma once

#include <cstdint>

namespace Korvane {

// Shop kinds: ready modules, weapons and mechs, and the schematic shops of the same families.
// Scoped, because the member names are common words; the values are the saved numbers.
enum class _ShopItemType : std::int32_t {
    module = 0,
    weapon = 1,
    unit = 2,
    moduleS = 3,
    weaponS = 4,
    unitS = 5,
};

}  // namespace Korvane

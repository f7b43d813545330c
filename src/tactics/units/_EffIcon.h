#pragma once

#include <cstdint>

namespace Korvane {

// The status icon kinds of effects that show no ability's icon. The value names are those of
// the effect registry's icon fields, so this is a scoped enumeration; saves store the number.
enum class _EffIcon : std::int32_t {
    AttackD = 0,  // attack down
    DefendD = 1,
    ShieldD = 2,
    RShield = 3,  // recharge shield
    Tagged = 4,
    Stun = 5,
    Dot = 6,  // damage over time
    DefendU = 7,
    AttackU = 8,
};

}  // namespace Korvane

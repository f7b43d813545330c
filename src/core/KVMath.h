#pragma once

#include <cmath>
#include <cstdint>

namespace Korvane {

// The game's whole-number rules for credits, parts and supplies.
class KVMath {
public:
    // Rounds half to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2): the rule for every fractional amount.
    static std::int32_t RoundHalfEven(double value) {
        return static_cast<std::int32_t>(std::nearbyint(value));  // default mode: to nearest even
    }
    // A whole number times a real factor, formed in single precision, then rounded down
    // (30 x 0.7 gives 21, where double precision would give 20).
    static std::int32_t FloorMul(std::int32_t whole, float factor) {
        const float product = static_cast<float>(whole) * factor;
        return static_cast<std::int32_t>(std::floor(product));
    }
    // The same product rounded half to even.
    static std::int32_t RoundMul(std::int32_t whole, float factor) {
        const float product = static_cast<float>(whole) * factor;
        return RoundHalfEven(product);
    }
    // Rounded toward zero (workshop refunds).
    static std::int32_t TruncMul(std::int32_t whole, float factor) {
        const float product = static_cast<float>(whole) * factor;
        return static_cast<std::int32_t>(std::trunc(product));
    }
};

}  // namespace Korvane

#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace Korvane {

// The game's whole-number rules for credits, parts and supplies.
class KVMath {
public:
    // A whole real to a whole number: beyond the 32-bit range it is the range's nearest end
    // (2^31 - 1 credits stored as a float read 2^31), and NaN is 0.
    static std::int32_t ToWhole(double whole) {
        if (std::isnan(whole)) return 0;
        if (whole >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
        if (whole <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
        return static_cast<std::int32_t>(whole);
    }
    // Rounds half to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2): the rule for every fractional amount.
    static std::int32_t RoundHalfEven(double value) {
        return ToWhole(std::nearbyint(value));  // default mode: to nearest even
    }
    // A whole number times a real factor, formed in single precision, then rounded down
    // (30 x 0.7 gives 21, where double precision would give 20).
    static std::int32_t FloorMul(std::int32_t whole, float factor) {
        const float product = static_cast<float>(whole) * factor;
        return ToWhole(std::floor(product));
    }
    // The same product rounded half to even.
    static std::int32_t RoundMul(std::int32_t whole, float factor) {
        const float product = static_cast<float>(whole) * factor;
        return RoundHalfEven(product);
    }
    // Rounded toward zero (workshop refunds).
    static std::int32_t TruncMul(std::int32_t whole, float factor) {
        const float product = static_cast<float>(whole) * factor;
        return ToWhole(std::trunc(product));
    }
};

}  // namespace Korvane

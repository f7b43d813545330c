/*
 * Checks how KVMath turns real numbers into 32-bit whole numbers: results beyond the range stop at
 * its nearest end and NaN becomes 0.
 */
#include "core/KVMath.h"

#include "support/KorvaneTest.h"

#include <cstdint>
#include <limits>

namespace Korvane {
namespace {

using KVMathTest = KorvaneTest;

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

TEST_F(KVMathTest, RealsBeyondTheWholeRangeBecomeItsNearestEnd) {
    struct Case {
        double value;
        std::int32_t rounded;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // The even neighbour wins a tie even at the edge: 2147483646.5 becomes 2147483646.
    for (const Case c :
         {Case{static_cast<float>(kMax), kMax}, Case{2147483647.4, kMax},
          Case{2147483646.5, 2147483646}, Case{static_cast<float>(kMin), kMin},
          Case{-2147483648.6, kMin}, Case{1e30, kMax}, Case{-1e30, kMin}, Case{inf, kMax},
          Case{-inf, kMin}, Case{std::numeric_limits<double>::quiet_NaN(), 0}, Case{2.5, 2},
          Case{-2.5, -2}}) {
        EXPECT_EQ(KVMath::RoundHalfEven(c.value), c.rounded) << c.value;
    }
    for (const std::int32_t whole : {kMax, kMin}) {
        SCOPED_TRACE(whole);
        EXPECT_EQ(KVMath::FloorMul(whole, 1.0f), whole);
        EXPECT_EQ(KVMath::RoundMul(whole, 1.0f), whole);
        EXPECT_EQ(KVMath::TruncMul(whole, 1.0f), whole);
        EXPECT_EQ(KVMath::FloorMul(whole, 2.0f), whole);
        // In single precision the top of the range is 2^31, so its negative is the bottom.
        EXPECT_EQ(KVMath::RoundMul(whole, -1.0f), whole == kMax ? kMin : kMax);
        // As a float kMax is 2147483648, so half of it is 1073741824, one more than kMax / 2.
        EXPECT_EQ(KVMath::TruncMul(whole, 0.5f), whole == kMax ? 1073741824 : -1073741824);
    }
    // 0.7f lies slightly below 0.7, so a double product would be just under 21 and floor to 20.
    EXPECT_EQ(KVMath::FloorMul(30, 0.7f), 21) << "the single-precision product stays";
}

}  // namespace
}  // namespace Korvane

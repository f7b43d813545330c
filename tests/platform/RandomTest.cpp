/*
 * Pins down the global random generator: its seeding, its raw draws, its integer and real ranges,
 * and the saving of its state as JSON. The generator is one state shared by all callers, so each
 * test first fixes that state by seed or by words and then compares exact words, draws or range
 * results. Reading and restoring the state also serves as a tool here, to replay draws and to
 * prove how many of them a call consumed.
 */
#include "platform/Random.h"
#include "platform/Reset.h"
#include "support/KorvaneTest.h"

#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

using namespace engine;

namespace {

class RandomTest : public KorvaneTest {};

std::vector<std::uint32_t> Draws(int count) {
    std::vector<std::uint32_t> draws;
    for (int i = 0; i < count; ++i) draws.push_back(Random::NextUInt());
    return draws;
}

// States whose next draw has the 23 fraction bits all clear or all set (with s0 = 0 the next
// word is s3 ^ (s3 >> 19)), so the real ranges land exactly on their ends.
constexpr Random::State kLowestNext = {0, 1, 1, 0};
// With s3 = 0x7FFFF0, s3 >> 19 is 0xF and the XOR is 0x7FFFFF, which is all 23 fraction bits set;
// with s3 = 0 the XOR is 0. The ones in the middle keep kLowestNext from being the all-zero state,
// which SetState refuses.
constexpr Random::State kHighestNext = {0, 1, 1, 0x7FFFF0};

}  // namespace

TEST_F(RandomTest, SeedingAndStepFollowTheXorshiftRules) {
    Random::InitState(1);
    // Each word after s0 is 1812433253 times the one before it plus 1, modulo 2^32, so 1 is
    // followed by 1812433254. A negative seed is taken by its unsigned bits: -5 gives s0 = 2^32 -
    // 5 = 4294967291.
    EXPECT_EQ(Random::GetState(), (Random::State{1, 1812433254u, 1900727103u, 3690981084u}));
    Random::InitState(-5);
    EXPECT_EQ(Random::GetState(),
              (Random::State{4294967291u, 3822735624u, 1370964009u, 1539391790u}));
    // The published first value of xorshift128 from its published starting words.
    ASSERT_TRUE(Random::SetState({123456789u, 362436069u, 521288629u, 88675123u}));
    EXPECT_EQ(Random::NextUInt(), 3701687786u);
}

TEST_F(RandomTest, SameSeedGivesSameDraws) {
    Random::InitState(42);
    const auto first = Draws(50);
    Random::InitState(42);
    EXPECT_EQ(Draws(50), first);
    Random::InitState(43);
    EXPECT_NE(Draws(50), first);
}

TEST_F(RandomTest, ResetSeedsTheSameStateEveryTime) {
    Random::InitState(777);
    Reset::ResetAll();
    const auto afterFirstReset = Draws(10);
    // A different seed before the second reset, so that equal draws can only come from the reset
    // and not from leftover state.
    Random::InitState(888);
    Reset::ResetAll();
    EXPECT_EQ(Draws(10), afterFirstReset);
}

TEST_F(RandomTest, JsonRoundTripRepeatsTheNextDraws) {
    Random::InitState(99);
    Draws(7);
    const std::string json = Random::StateToJson();
    const auto next = Draws(20);
    // Moves the generator past the saved point, so the repeat below has to come from the restored
    // state.
    Draws(5);
    ASSERT_TRUE(Random::StateFromJson(json));
    EXPECT_EQ(Draws(20), next);
    EXPECT_EQ(CountLog(LogLevel::Warning, ""), 0);
}

TEST_F(RandomTest, JsonHoldsTheFourWordsAsSignedIntegers) {
    ASSERT_TRUE(Random::SetState({0x80000000u, 1u, 0xFFFFFFFFu, 0x7FFFFFFFu}));
    // Words from 2^31 up are written as the word minus 2^32, so 0xFFFFFFFF becomes -1. Reading
    // wraps back the same way: -3 below becomes 0xFFFFFFFD. The extra member x is ignored.
    EXPECT_EQ(Random::StateToJson(), R"({"s0":-2147483648,"s1":1,"s2":-1,"s3":2147483647})");
    // Order of members and spacing are free in what is read back.
    ASSERT_TRUE(Random::StateFromJson(R"( { "s3": 4, "s2": -3, "s1": 2, "s0": 1, "x": 0 } )"));
    EXPECT_EQ(Random::GetState(), (Random::State{1u, 2u, 0xFFFFFFFDu, 4u}));
}

TEST_F(RandomTest, MalformedJsonIsRefusedWithOneWarningAndStateUnchanged) {
    // Broken syntax, wrong top-level kinds, missing or non-integer members, and numbers just
    // outside the signed 32-bit range such as 2147483648. The last text is well formed but all
    // zero, a state from which xorshift yields nothing but zeros.
    const std::vector<std::string> cases = {
        "",
        "{",
        R"({"s0":1,"s1":2,"s2":3,"s3":4)",
        "null",
        "[1,2,3,4]",
        R"({"s0":1,"s1":2,"s2":3})",
        R"({"s0":1,"s1":"2","s2":3,"s3":4})",
        R"({"s0":1,"s1":2,"s2":3.5,"s3":4})",
        R"({"s0":1,"s1":2,"s2":3,"s3":2147483648})",
        R"({"s0":-2147483649,"s1":2,"s2":3,"s3":4})",
        R"({"s0":1,"s1":2,"s2":3,"s3":99999999999999999999999999})",
        R"({"s0":1e40,"s1":2,"s2":3,"s3":4})",
        R"({"s0":1,"s1":null,"s2":3,"s3":4})",
        R"({"s0":0,"s1":0,"s2":0,"s3":0})",
    };
    Random::InitState(5);
    const Random::State before = Random::GetState();
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        // The log keeps growing across the cases, so each is judged by the difference. ParseState
        // is called after that count, which keeps anything it logs out of it.
        const auto warningsBefore = CountLog(LogLevel::Warning, "");
        EXPECT_FALSE(Random::StateFromJson(text));
        EXPECT_EQ(CountLog(LogLevel::Warning, "") - warningsBefore, 1);
        EXPECT_EQ(Random::GetState(), before);
        EXPECT_FALSE(Random::ParseState(text).has_value());
    }
    EXPECT_FALSE(Random::SetState({0, 0, 0, 0}));
    EXPECT_EQ(Random::GetState(), before);
}

TEST_F(RandomTest, IntegerRangeEdgeRules) {
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // The first bound is included and the second is not, in either direction: (3, 7) gives 3 to 6,
    // while (7, 3) gives 4 to 7. Equal bounds give that one value.
    struct Case {
        std::int32_t a, b;
        std::int32_t lowest, highest;  // the values that must all come up
    };
    const std::vector<Case> cases = {
        {5, 5, 5, 5},
        {0, 1, 0, 0},
        {3, 7, 3, 6},
        {7, 3, 4, 7},
        {-2, 2, -2, 1},
        {2, -2, -1, 2},
        {-10, -9, -10, -10},
        {kMax, kMax, kMax, kMax},
        {kMax - 1, kMax, kMax - 1, kMax - 1},
        {kMin, kMin + 2, kMin, kMin + 1},
    };
    Random::InitState(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "Range(" << c.a << ", " << c.b << ")");
        std::set<std::int32_t> seen;
        // No case has more than four possible values, so 200 draws from the fixed seed bring up
        // all of them.
        for (int i = 0; i < 200; ++i) {
            // Every call takes exactly one draw, whatever the bounds.
            const Random::State before = Random::GetState();
            seen.insert(Random::Range(c.a, c.b));
            const Random::State after = Random::GetState();
            // Rewinds and makes one raw draw; reaching the same state proves that Range consumed
            // exactly one. The generator then stands at after again, so the loop moves on through
            // the sequence.
            ASSERT_TRUE(Random::SetState(before));
            Random::NextUInt();
            ASSERT_EQ(Random::GetState(), after);
        }
        EXPECT_EQ(*seen.begin(), c.lowest);
        EXPECT_EQ(*seen.rbegin(), c.highest);
        // With both ends seen, the full count rules out gaps: 3 to 6 needs 6 - 3 + 1 = 4 distinct
        // values.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.highest - c.lowest) + 1);
    }
    // The widest range never gives its exclusive end.
    for (int i = 0; i < 1000; ++i) EXPECT_NE(Random::Range(kMin, kMax), kMax);
}

TEST_F(RandomTest, RealRangeIncludesBothEndsAlsoWhenReversed) {
    struct Case {
        float a, b;
    };
    // The span from -3.0e38 to 3.0e38 is 6.0e38, more than a float can hold, so a plain float
    // difference of the bounds would overflow to infinity.
    const std::vector<Case> cases = {
        {0.0f, 1.0f},   {2.0f, 5.0f}, {5.0f, 2.0f},        {0.1f, 0.7f},
        {-1.5f, 0.25f}, {0.7f, 0.1f}, {-3.0e38f, 3.0e38f}, {4.0f, 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "Range(" << c.a << ", " << c.b << ")");
        ASSERT_TRUE(Random::SetState(kLowestNext));
        // The low draw must give the first bound and the high draw the second, so (5, 2) gives
        // exactly 5 and then 2. An end missed through rounding fails.
        EXPECT_EQ(Random::Range(c.a, c.b), c.a);
        ASSERT_TRUE(Random::SetState(kHighestNext));
        EXPECT_EQ(Random::Range(c.a, c.b), c.b);
        const float low = std::min(c.a, c.b);
        const float high = std::max(c.a, c.b);
        Random::InitState(11);
        for (int i = 0; i < 2000; ++i) {
            const float value = Random::Range(c.a, c.b);
            ASSERT_TRUE(value >= low && value <= high) << value;
        }
    }
    ASSERT_TRUE(Random::SetState(kLowestNext));
    EXPECT_EQ(Random::Value(), 0.0f);
    ASSERT_TRUE(Random::SetState(kHighestNext));
    EXPECT_EQ(Random::Value(), 1.0f);
}

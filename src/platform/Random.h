#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// The one class-wide random generator of the program: xorshift128 over four 32-bit words.
// A program starts from an unpredictable seed; the engine's reset (each test) seeds it with 0.
class Random {
public:
    using State = std::array<std::uint32_t, 4>;

    // Seeds the four words: s0 = seed, each next word = previous * 1812433253 + 1.
    static void InitState(std::int32_t seed);

    // Integer in [a, b); a when a equals b; in (b, a] when a is above b.
    static std::int32_t Range(std::int32_t a, std::int32_t b);
    // Real in [a, b], both ends included, also when a is above b.
    static float Range(float a, float b);
    // Real in [0, 1].
    static float Value();
    // The raw next 32-bit word.
    static std::uint32_t NextUInt();

    static State GetState();
    // An all-zero state is refused (the generator would only give zeros) and false returned.
    static bool SetState(const State& state);

    // {"s0":…,"s1":…,"s2":…,"s3":…} with signed 32-bit values.
    static std::string StateToJson();
    // Malformed text or an all-zero state is refused with a warning; the state is unchanged.
    static bool StateFromJson(const std::string& text);
    // The same checks without a warning and without touching the generator.
    static std::optional<State> ParseState(const std::string& text);
};

}  // namespace engine

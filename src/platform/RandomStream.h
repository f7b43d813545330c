#pragma once

#include <array>
#include <cstdint>

namespace engine {

// One xorshift128 sequence over four 32-bit words, with the drawing rules of the program's
// generator (Random, which holds one of these): integer ranges exclude the upper end, real
// ranges include both. A behaviour that draws for looks alone keeps a stream of its own, so
// that its draws never shift the sequence the game's rules play from.
class RandomStream {
public:
    using State = std::array<std::uint32_t, 4>;

    explicit RandomStream(std::int32_t seed = 0) { Seed(seed); }

    // s0 = seed, each next word = previous * 1812433253 + 1.
    void Seed(std::int32_t seed);
    static State SeededState(std::int32_t seed);

    // The raw next 32-bit word.
    std::uint32_t NextUInt();
    // Integer in [a, b); a when a equals b; in (b, a] when a is above b.
    std::int32_t Range(std::int32_t a, std::int32_t b);
    // Real in [a, b], both ends included, also when a is above b.
    float Range(float a, float b);
    // Real in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }

    const State& GetState() const { return state_; }
    void SetState(const State& state) { state_ = state; }

private:
    State state_{};
};

}  // namespace engine

#include "platform/RandomStream.h"

#include <cmath>

namespace engine {

RandomStream::State RandomStream::SeededState(std::int32_t seed) {
    State state{};
    state[0] = static_cast<std::uint32_t>(seed);
    for (int i = 1; i < 4; ++i) state[i] = state[i - 1] * 1812433253u + 1u;
    return state;
}

void RandomStream::Seed(std::int32_t seed) {
    state_ = SeededState(seed);
}

std::uint32_t RandomStream::NextUInt() {
    State& s = state_;
    const std::uint32_t t = s[0] ^ (s[0] << 11);
    s[0] = s[1];
    s[1] = s[2];
    s[2] = s[3];
    s[3] = s[3] ^ (s[3] >> 19) ^ t ^ (t >> 8);
    return s[3];
}

std::int32_t RandomStream::Range(std::int32_t a, std::int32_t b) {
    // One draw in every case, so the number of draws never depends on the bounds. The span is
    // at most 2^32 - 1, and scaling by multiplication spreads the draw evenly over it.
    const bool reversed = a > b;
    const auto span = static_cast<std::uint64_t>(reversed ? static_cast<std::int64_t>(a) - b
                                                          : static_cast<std::int64_t>(b) - a);
    const auto offset = static_cast<std::int64_t>((NextUInt() * span) >> 32);
    return static_cast<std::int32_t>(reversed ? a - offset : a + offset);
}

float RandomStream::Range(float a, float b) {
    // 23 bits over 2^23 - 1 steps, so that 0 and 1 are both reached exactly; lerp then gives
    // exactly a and b at the ends and never leaves the interval.
    const float u = static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f;
    return std::lerp(a, b, u);
}

}  // namespace engine

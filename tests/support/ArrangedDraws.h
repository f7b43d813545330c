#pragma once

// Puts the engine's random generator into a state whose next draws fall where a test wants
// them, so that a rule with a probability can be checked on both sides of its threshold. Each
// wanted draw is a condition on one 32-bit word of the generator, written in the terms of the
// call that consumes it (Value or an integer Range). The generator's state is the same as its
// next four words, so those four are chosen outright; later draws are met by trying choices
// until they fit too. The state found is installed.

#include "platform/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace Korvane::testing {

// The words a draw accepts: `make` turns any word into an accepted one, `fits` tells.
struct Draw {
    std::function<std::uint32_t(std::uint32_t)> make;
    std::function<bool(std::uint32_t)> fits;
};

// The value in [0, 1] that engine::Random::Value makes of a word.
inline float ValueOf(std::uint32_t word) {
    return static_cast<float>(word & 0x7FFFFFu) / 8388607.0f;
}

// A draw that may be anything.
inline Draw AnyDraw() {
    return {[](std::uint32_t w) { return w; }, [](std::uint32_t) { return true; }};
}

// Random::Value() in [lo, hi], both within [0, 1].
inline Draw ValueIn(float lo, float hi) {
    const auto low = static_cast<std::uint32_t>(std::ceil(std::max(lo, 0.0f) * 8388607.0f));
    const auto high = static_cast<std::uint32_t>(std::floor(std::min(hi, 1.0f) * 8388607.0f));
    return {[low, high](std::uint32_t w) {
                const std::uint32_t count = high >= low ? high - low + 1 : 1;
                return (w & ~0x7FFFFFu) | (low + w % count);
            },
            [lo, hi](std::uint32_t w) {
                const float v = ValueOf(w);
                return v >= lo && v <= hi;
            }};
}

// Random::Value() within `margin` of `v` (the margin keeps clear of any rounding on the way).
inline Draw ValueNear(float v, float margin = 0.0005f) {
    return ValueIn(v - margin, v + margin);
}

// Random::Range(a, b) for integers with a < b, answering k.
inline Draw IntIs(std::int32_t a, std::int32_t b, std::int32_t k) {
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    const auto offset = static_cast<std::uint64_t>(static_cast<std::int64_t>(k) - a);
    // The words w with (w * span) >> 32 == offset.
    const std::uint64_t first = ((offset << 32) + span - 1) / span;
    const std::uint64_t last = (((offset + 1) << 32) + span - 1) / span - 1;
    return {[first, last](std::uint32_t w) {
                return static_cast<std::uint32_t>(first + w % (last - first + 1));
            },
            [span, offset](std::uint32_t w) { return ((w * span) >> 32) == offset; }};
}

// Searches a generator state whose next draws meet `draws` in order and installs it.
inline void ArrangeDraws(const std::vector<Draw>& draws) {
    // Candidate words come from a small generator of the test's own.
    std::uint64_t seed = 0x9E3779B97F4A7C15ull;
    auto next = [&seed]() {
        seed += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = seed;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return static_cast<std::uint32_t>(z ^ (z >> 31));
    };
    for (int attempt = 0; attempt < 20'000'000; ++attempt) {
        // The next four words, then the state that gives them: one xorshift128 step backwards
        // per word.
        engine::Random::State s{};
        for (std::size_t i = 0; i < 4; ++i)
            s[i] = i < draws.size() ? draws[i].make(next()) : next();
        for (int back = 0; back < 4; ++back) {
            const std::uint32_t u = s[3] ^ s[2] ^ (s[2] >> 19);  // t ^ (t >> 8)
            const std::uint32_t t = u ^ (u >> 8) ^ (u >> 16) ^ (u >> 24);
            const std::uint32_t x = t ^ (t << 11) ^ (t << 22);
            s = {x, s[0], s[1], s[2]};
        }
        if (s == engine::Random::State{}) continue;
        engine::Random::SetState(s);
        bool fits = true;
        for (const Draw& draw : draws) {
            if (!draw.fits(engine::Random::NextUInt())) {
                fits = false;
                break;
            }
        }
        if (fits) {
            engine::Random::SetState(s);
            return;
        }
    }
    ADD_FAILURE() << "no generator state gives the wanted draws";
}

}  // namespace Korvane::testing

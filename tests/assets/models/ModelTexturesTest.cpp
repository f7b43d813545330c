#include "support/KorvaneTest.h"

#include "assets/models/ModelTextures.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

using namespace Korvane;

namespace {
// The noise as the painters define it: the four lattice values around the point, each cell
// taken as the remainder of its coordinate by the period, eased and mixed.
float Lattice(float x, float y, int period, std::uint32_t seed) {
    const auto ease = [](float t) { return t * t * (3.0f - 2.0f * t); };
    const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
    const float fx = ease(x - static_cast<float>(xi)), fy = ease(y - static_cast<float>(yi));
    const int p = period < 1 ? 1 : period;
    const auto at = [&](int a, int b) {
        return ModelTextures::Hash(((a % p) + p) % p, ((b % p) + p) % p, seed);
    };
    const float top = glm::mix(at(xi, yi), at(xi + 1, yi), fx);
    const float bottom = glm::mix(at(xi, yi + 1), at(xi + 1, yi + 1), fx);
    return glm::mix(top, bottom, fy);
}
}  // namespace

class ModelTexturesTest : public KorvaneTest {};

// The painted textures hang on every value of the noise to the bit: over the periods the
// painters use (powers of two) and others, inside and outside the first period, negative
// coordinates too, it is the lattice's value, and it repeats exactly with its period.
TEST_F(ModelTexturesTest, ValueNoiseIsTheWrappedLatticeToTheBit) {
    const int periods[] = {0, 1, 3, 4, 5, 8, 12, 16, 32, 64};
    for (const int period : periods)
        for (std::uint32_t seed : {0u, 17u, 4294967295u})
            for (int j = -40; j <= 40; ++j)
                for (int i = -70; i <= 70; ++i) {
                    // Quarters and eighths: exact in a float, so a shift by the period is too.
                    const float x = static_cast<float>(i) * 0.375f;
                    const float y = static_cast<float>(j) * 0.25f;
                    const float v = ModelTextures::ValueNoise(x, y, period, seed);
                    ASSERT_EQ(v, Lattice(x, y, period, seed))
                        << "period " << period << " at " << x << "," << y;
                    if (period < 1) continue;
                    const float shift = static_cast<float>(period);
                    ASSERT_EQ(v, ModelTextures::ValueNoise(x + shift, y - shift, period, seed))
                        << "period " << period << " at " << x << "," << y;
                }
}

// The noise worked out over a grid, row by row, is the noise at each point to the bit: over
// powers of two and other periods, negative coordinates too, and rows visited out of order.
TEST_F(ModelTexturesTest, GridNoiseIsTheNoiseAtEveryPoint) {
    std::vector<float> xs;
    for (int i = -70; i <= 70; ++i) xs.push_back(static_cast<float>(i) * 0.375f + 0.01f);
    for (const int period : {0, 1, 3, 4, 8, 12, 64})
        for (std::uint32_t seed : {0u, 17u, 4294967295u}) {
            ModelTextures::GridNoise grid(xs, period, seed);
            for (const int j : {-40, 3, -1, 0, 40, 17, 17}) {
                const float y = static_cast<float>(j) * 0.25f - 0.02f;
                grid.Row(y);
                std::vector<float> sums(xs.size());
                for (std::size_t i = 0; i < xs.size(); ++i) sums[i] = static_cast<float>(i) * 0.1f;
                grid.AddRow(0.3f, sums.data());
                for (std::size_t i = 0; i < xs.size(); ++i) {
                    const float v = ModelTextures::ValueNoise(xs[i], y, period, seed);
                    ASSERT_EQ(grid.At(i), v) << "period " << period << " at " << xs[i] << "," << y;
                    ASSERT_EQ(sums[i], static_cast<float>(i) * 0.1f + 0.3f * v)
                        << "period " << period << " at " << xs[i] << "," << y;
                }
            }
        }
}

// A texture keeps the byte lround gives for every value, halves and values out of range too.
TEST_F(ModelTexturesTest, ABytesRoundingIsLrounds) {
    for (int k = -300; k <= 300000; ++k) {
        const float v = static_cast<float>(k) / 255000.0f;
        for (const float w : {v, std::nextafter(v, 2.0f), std::nextafter(v, -1.0f)})
            ASSERT_EQ(ModelTextures::Byte(w),
                      static_cast<std::uint8_t>(std::lround(std::clamp(w, 0.0f, 1.0f) * 255.0f)))
                << w;
    }
    for (int b = 0; b < 256; ++b) {  // the halves between two bytes, exactly
        const float half = (static_cast<float>(b) + 0.5f) / 255.0f;
        for (const float w : {half, std::nextafter(half, 2.0f), std::nextafter(half, -1.0f)})
            ASSERT_EQ(ModelTextures::Byte(w),
                      static_cast<std::uint8_t>(std::lround(std::clamp(w, 0.0f, 1.0f) * 255.0f)))
                << w;
    }
}

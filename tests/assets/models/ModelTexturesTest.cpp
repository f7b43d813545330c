#include "support/KorvaneTest.h"

#include "assets/models/ModelTextures.h"

#include <glm/glm.hpp>

#include <cmath>
#include <cstdint>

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

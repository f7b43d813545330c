#pragma once

#include "platform/RandomStream.h"

#include <cstdint>

namespace Korvane {

// The draws of the behaviours that only animate (damage smoke and sparks, torso sway, hover
// bob, spark rings, pulses, scattered rocks): a stream of their own beside the game's
// generator, so that how many models sway or smoke never changes what a seeded battle or
// campaign draws. Same rules as the game's: integer ranges exclude the upper end, real ranges
// include both.
class CosmeticRandom {
public:
    static std::int32_t Range(std::int32_t a, std::int32_t b);
    static float Range(float a, float b);
    static float Value();
    static void Seed(std::int32_t seed);

private:
    static engine::RandomStream& Stream();
};

}  // namespace Korvane

/*
 * Sends its draws to one generator, built with seed 1 on first use. The registered reset seeds it
 * with 1 again, so the same sequence starts over after a reset.
 */
#include "presentation/CosmeticRandom.h"

#include "platform/Reset.h"

namespace Korvane {

engine::RandomStream& CosmeticRandom::Stream() {
    static engine::RandomStream stream(1);
    return stream;
}

KORVANE_REGISTER_RESET(CosmeticRandom) {
    CosmeticRandom::Seed(1);
}

std::int32_t CosmeticRandom::Range(std::int32_t a, std::int32_t b) {
    return Stream().Range(a, b);
}

float CosmeticRandom::Range(float a, float b) {
    return Stream().Range(a, b);
}

float CosmeticRandom::Value() {
    return Stream().Value();
}

void CosmeticRandom::Seed(std::int32_t seed) {
    Stream().Seed(seed);
}

}  // namespace Korvane

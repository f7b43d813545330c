#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>

namespace engine {
class Texture;
}

namespace Korvane {

// The procedural textures of the models and effects, made once and shared (ModelCache). The
// patterns come from a fixed hash, never from the game's random generator, so building models
// leaves the game's random stream untouched.
class ModelTextures {
public:
    // A soft round spot, white with alpha falling to the rim (particles, glows).
    static std::shared_ptr<engine::Texture> SoftDot();
    // Chevrons along U that repeat, for animated route and beam lines.
    static std::shared_ptr<engine::Texture> Chevrons();
    // Grey value noise around mid grey, for rock, concrete and asteroid surfaces.
    static std::shared_ptr<engine::Texture> Noise(int variant);
    // Wooden or metal crate planks with a frame.
    static std::shared_ptr<engine::Texture> Crate();
    // Banded gas-giant or cratered rocky planet surface in two colours.
    static std::shared_ptr<engine::Texture> Planet(int variant, const glm::vec3& a,
                                                   const glm::vec3& b);

    // The hash behind the patterns: a value in [0, 1) for integer coordinates and a seed.
    static float Hash(int x, int y, std::uint32_t seed);
    // Smooth value noise in [0, 1) at a real position, wrapping every `period` units.
    static float ValueNoise(float x, float y, int period, std::uint32_t seed);

    // The noise in two steps, for painters that visit a grid: where a coordinate falls on one
    // axis of the lattice (the two wrapped cells around it and the eased weight between them),
    // which depends on the column or the row alone, and the value from the four lattice values
    // around the point. ValueNoise(x, y, p, s) is Blend of the hashes at Axis(x, p) and
    // Axis(y, p), to the bit.
    struct NoiseAxis {
        int lo = 0, hi = 0;
        float t = 0.0f;
    };
    static NoiseAxis Axis(float v, int period);
    static float Blend(float loLo, float hiLo, float loHi, float hiHi, const NoiseAxis& x,
                       const NoiseAxis& y);
};

}  // namespace Korvane

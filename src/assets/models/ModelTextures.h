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
};

}  // namespace Korvane

#pragma once

#include <glm/glm.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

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

    // The noise in two steps: where a coordinate falls on one axis of the lattice (the two
    // wrapped cells around it and the eased weight between them), and the value from the four
    // lattice values around the point. ValueNoise(x, y, p, s) is Blend of the hashes at
    // Axis(x, p) and Axis(y, p), to the bit.
    struct NoiseAxis {
        int lo = 0, hi = 0;
        float t = 0.0f;
    };
    static NoiseAxis Axis(float v, int period);
    static float Blend(float loLo, float hiLo, float loHi, float hiHi, const NoiseAxis& x,
                       const NoiseAxis& y);

    // One octave of the noise over a picture's grid, for the painters that visit every pixel:
    // where each column falls on the lattice is worked out once, where the row falls and the
    // lattice's values along it once a row, leaving four lookups and three mixes to a pixel.
    // After Row(y), At(i) is ValueNoise(xs[i], y, period, seed) to the bit.
    class GridNoise {
    public:
        GridNoise(const std::vector<float>& xs, int period, std::uint32_t seed);
        void Row(float y);
        float At(std::size_t column) const {
            const NoiseAxis& x = columns_[column];
            return Blend(lo_[x.lo], lo_[x.hi], hi_[x.lo], hi_[x.hi], x, row_);
        }
        // sums[i] += weight * At(i) for every column i, the row in one pass.
        void AddRow(float weight, float* sums) const;

    private:
        std::vector<NoiseAxis> columns_;
        int period_;
        std::uint32_t seed_;
        NoiseAxis row_;
        std::vector<float> lo_, hi_;  // the lattice's values on the row's two lattice lines
    };

    // The byte a texture keeps for a straight value: clamped to [0, 1], scaled and rounded to
    // the nearest, halves away from zero (what lround gives; every painted byte goes through
    // here).
    static std::uint8_t Byte(float v) {
        // The scaled float and a half add up exactly in a double; the truncated sum is the
        // rounding.
        return static_cast<std::uint8_t>(static_cast<double>(std::clamp(v, 0.0f, 1.0f) * 255.0f) +
                                         0.5);
    }
};

}  // namespace Korvane

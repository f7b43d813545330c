#include "assets/models/ModelTextures.h"

#include "assets/models/ModelCache.h"
#include "platform/render/Texture.h"

#include <glm/gtc/packing.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace Korvane {
namespace {
using engine::Texture;

// The whole number at or below v, for v within the range of an int: the truncation, one less
// below zero where it rounded up (the painters call this for every pixel's every octave).
int FloorToInt(float v) {
    const int t = static_cast<int>(v);
    return v < static_cast<float>(t) ? t - 1 : t;
}

float Smooth(float t) {
    return t * t * (3.0f - 2.0f * t);
}

// The bytes of the colour pixel(x, y) at every pixel, row by row, stored as SetPixel stores a
// colour.
std::vector<std::uint8_t> Bytes(int w, int h, const auto& pixel) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    std::uint8_t* p = rgba.data();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x, p += 4) {
            const glm::vec4 c = pixel(x, y);
            for (int k = 0; k < 4; ++k) p[k] = ModelTextures::Byte(c[k]);
        }
    return rgba;
}

// A texture of the colour pixel(x, y) at every pixel.
std::shared_ptr<Texture> Make(int w, int h, bool mipmaps, const auto& pixel) {
    auto t = std::make_shared<Texture>(w, h, mipmaps);
    t->SetPixels(Bytes(w, h, pixel));
    t->Apply();
    return t;
}

// A texture that `paint` paints when something first draws or reads it.
std::shared_ptr<Texture> Later(int w, int h, bool mipmaps,
                               std::function<std::vector<std::uint8_t>()> paint) {
    auto t =
        Texture::Painted(w, h, mipmaps, std::make_shared<engine::PaintedPixels>(std::move(paint)));
    t->Apply();
    return t;
}
}  // namespace

float ModelTextures::Hash(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0x1000000u);
}

ModelTextures::NoiseAxis ModelTextures::Axis(float v, int period) {
    const int i = FloorToInt(v);
    // The lattice wraps with the period; every painter uses a power of two, where the wrap is a
    // mask (the same cell as the remainder, negative coordinates too) and needs no division.
    const int p = std::max(1, period);
    const auto wrap = [p](int a) { return (p & (p - 1)) == 0 ? (a & (p - 1)) : ((a % p) + p) % p; };
    return {wrap(i), wrap(i + 1), Smooth(v - static_cast<float>(i))};
}

ModelTextures::GridNoise::GridNoise(const std::vector<float>& xs, int period, std::uint32_t seed)
    : period_(std::max(1, period)),
      seed_(seed),
      lo_(static_cast<std::size_t>(period_)),
      hi_(static_cast<std::size_t>(period_)) {
    columns_.reserve(xs.size());
    for (const float x : xs) columns_.push_back(Axis(x, period_));
}

void ModelTextures::GridNoise::Row(float y) {
    row_ = Axis(y, period_);
    for (int c = 0; c < period_; ++c) {
        lo_[static_cast<std::size_t>(c)] = Hash(c, row_.lo, seed_);
        hi_[static_cast<std::size_t>(c)] = Hash(c, row_.hi, seed_);
    }
}

void ModelTextures::GridNoise::AddRow(float weight, float* sums) const {
    const float* lo = lo_.data();
    const float* hi = hi_.data();
    const NoiseAxis row = row_;
    const std::size_t count = columns_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const NoiseAxis& x = columns_[i];
        sums[i] += weight * Blend(lo[x.lo], lo[x.hi], hi[x.lo], hi[x.hi], x, row);
    }
}

float ModelTextures::Blend(float loLo, float hiLo, float loHi, float hiHi, const NoiseAxis& x,
                           const NoiseAxis& y) {
    const float top = glm::mix(loLo, hiLo, x.t);
    const float bottom = glm::mix(loHi, hiHi, x.t);
    return glm::mix(top, bottom, y.t);
}

float ModelTextures::ValueNoise(float x, float y, int period, std::uint32_t seed) {
    const NoiseAxis ax = Axis(x, period), ay = Axis(y, period);
    return Blend(Hash(ax.lo, ay.lo, seed), Hash(ax.hi, ay.lo, seed), Hash(ax.lo, ay.hi, seed),
                 Hash(ax.hi, ay.hi, seed), ax, ay);
}

namespace {
// Grey value noise: four octaves over the 128 pixels.
std::vector<std::uint8_t> NoisePixels(int variant) {
    const auto seed = static_cast<std::uint32_t>(variant) * 7919u + 17u;
    // Octave o has period 8 * 2^o over the 128 pixels, at 8 * 2^o / 128 units a pixel.
    std::vector<ModelTextures::GridNoise> octaves;
    for (int period = 8, octave = 0; octave < 4; ++octave, period *= 2) {
        const float s = static_cast<float>(period) / 128.0f;
        std::vector<float> xs(128);
        for (int x = 0; x < 128; ++x) xs[static_cast<std::size_t>(x)] = static_cast<float>(x) * s;
        octaves.emplace_back(xs, period, seed + static_cast<std::uint32_t>(octave));
    }
    // A row's octaves summed one octave at a time, in the order a pixel sums them.
    float sums[128];
    int rowDone = -1;
    return Bytes(128, 128, [&](int x, int y) {
        if (y != rowDone) {
            std::fill(std::begin(sums), std::end(sums), 0.0f);
            float amp = 0.5f;
            for (int period = 8, octave = 0; octave < 4; ++octave, period *= 2) {
                ModelTextures::GridNoise& noise = octaves[static_cast<std::size_t>(octave)];
                noise.Row(static_cast<float>(y) * (static_cast<float>(period) / 128.0f));
                noise.AddRow(amp, sums);
                amp *= 0.5f;
            }
            rowDone = y;
        }
        const float g = 0.55f + 0.45f * sums[x];
        return glm::vec4(g, g, g, 1.0f);
    });
}

// A banded or rocky planet's surface between the colours a and b.
std::vector<std::uint8_t> PlanetPixels(int variant, const glm::vec3& a, const glm::vec3& b) {
    const auto seed = static_cast<std::uint32_t>(variant) * 104729u + 3u;
    const bool banded = variant % 2 == 0;
    // The noises over u = x / 128 and v = y / 64 at their frequencies: one for the bands'
    // wobble, two octaves for the rocky surface.
    const auto grid = [](float fu, int period, std::uint32_t s) {
        std::vector<float> xs(128);
        for (int x = 0; x < 128; ++x)
            xs[static_cast<std::size_t>(x)] = static_cast<float>(x) / 128.0f * fu;
        return ModelTextures::GridNoise(xs, period, s);
    };
    ModelTextures::GridNoise wobble = grid(8.0f, 8, seed), coarse = grid(16.0f, 16, seed),
                             fine = grid(32.0f, 32, seed + 1u);
    int rowDone = -1;
    return Bytes(128, 64, [&](int x, int y) {
        const auto column = static_cast<std::size_t>(x);
        const float v = static_cast<float>(y) / 64.0f;
        if (y != rowDone) {
            if (banded) {
                wobble.Row(v * 4.0f);
            } else {
                coarse.Row(v * 8.0f);
                fine.Row(v * 16.0f);
            }
            rowDone = y;
        }
        float m;
        if (banded) {
            m = 0.5f + 0.5f * std::sin(v * 40.0f + wobble.At(column) * 4.0f);
        } else {
            m = coarse.At(column) * 0.7f + fine.At(column) * 0.3f;
        }
        return glm::vec4(glm::mix(a, b, m), 1.0f);
    });
}
}  // namespace

std::shared_ptr<Texture> ModelTextures::SoftDot() {
    return ModelCache::Texture("tex.softdot", [] {
        constexpr int n = 64;
        auto t = Make(n, n, true, [](int x, int y) {
            const glm::vec2 d = (glm::vec2(static_cast<float>(x), static_cast<float>(y)) + 0.5f) /
                                    static_cast<float>(n) * 2.0f -
                                1.0f;
            const float a = std::clamp(1.0f - glm::length(d), 0.0f, 1.0f);
            return glm::vec4(1.0f, 1.0f, 1.0f, a * a);
        });
        t->wrap = engine::WrapMode::Clamp;
        t->name = "SoftDot";
        return t;
    });
}

std::shared_ptr<Texture> ModelTextures::Chevrons() {
    return ModelCache::Texture("tex.chevrons", [] {
        auto t = Make(64, 32, true, [](int x, int y) {
            const float v = std::abs((static_cast<float>(y) + 0.5f) / 32.0f - 0.5f);  // 0 middle
            const float u = std::fmod(static_cast<float>(x) / 64.0f + v, 1.0f);
            const float on = u < 0.45f ? 1.0f : 0.15f;
            const float edge = std::clamp((0.5f - v) * 6.0f, 0.0f, 1.0f);
            return glm::vec4(1.0f, 1.0f, 1.0f, on * edge);
        });
        t->name = "Chevrons";
        return t;
    });
}

std::shared_ptr<Texture> ModelTextures::Noise(int variant) {
    return ModelCache::Texture("tex.noise." + std::to_string(variant), [variant] {
        auto t = Later(128, 128, true, [variant] { return NoisePixels(variant); });
        t->name = "Noise";
        return t;
    });
}

std::shared_ptr<Texture> ModelTextures::Crate() {
    return ModelCache::Texture("tex.crate", [] {
        auto t = Make(64, 64, true, [](int x, int y) {
            const bool frame = x < 6 || y < 6 || x > 57 || y > 57 || std::abs(x - y) < 4 ||
                               std::abs(x + y - 63) < 4;
            const float grain = 0.85f + 0.15f * Hash(x / 2, y / 8, 99u);
            const float seam = (y % 16 == 0) ? 0.7f : 1.0f;
            const float g = frame ? 0.62f : 0.9f * grain * seam;
            return glm::vec4(g, g * 0.92f, g * 0.8f, 1.0f);
        });
        t->name = "Crate";
        return t;
    });
}

std::shared_ptr<Texture> ModelTextures::Planet(int variant, const glm::vec3& a,
                                               const glm::vec3& b) {
    // The colours are part of the key: a planet of another palette is another texture.
    const std::string key = "tex.planet." + std::to_string(variant) + "." +
                            std::to_string(glm::packUnorm4x8(glm::vec4(a, 1.0f))) + "." +
                            std::to_string(glm::packUnorm4x8(glm::vec4(b, 1.0f)));
    return ModelCache::Texture(key, [variant, a, b] {
        auto t = Later(128, 64, true, [variant, a, b] { return PlanetPixels(variant, a, b); });
        t->name = "Planet";
        return t;
    });
}

}  // namespace Korvane

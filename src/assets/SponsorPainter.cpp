/*
 * Paints a sponsor's banner pixel by pixel on the CPU and wraps it in a sprite. The shape helpers
 * return a signed value in pixels, negative inside the shape and positive outside, so shapes are
 * joined with min and cut with max. Banner layers sheen, weave and glow for each pixel, then turns
 * the emblem's value into an opacity and blends the emblem on top. Nothing is kept between calls:
 * each one paints and creates a new texture.
 */
#include "assets/SponsorPainter.h"

#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace Korvane {

namespace {

struct House {
    glm::vec3 base;
    glm::vec3 emblem;
};

// clang-format off
constexpr House kHouses[3] = {
    {.base = {0.55f, 0.16f, 0.10f}, .emblem = {1.00f, 0.82f, 0.46f}},  // Nova: ember and gold
    {.base = {0.10f, 0.24f, 0.46f}, .emblem = {0.62f, 0.92f, 1.00f}},  // Omega: steel blue, ice
    {.base = {0.16f, 0.34f, 0.18f}, .emblem = {0.90f, 0.95f, 0.70f}},  // Terra: moss and pale lime
};
// clang-format on

float Coverage(float distance) {
    // Signed distance in pixels to a soft one-pixel edge.
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

// The band is centred on r: radius 70 with width 6 covers 67 to 73 pixels from the centre.
float Ring(glm::vec2 p, float r, float width) {
    return std::abs(glm::length(p) - r) - width * 0.5f;
}

float Box(glm::vec2 p, glm::vec2 half) {
    const glm::vec2 d = glm::abs(p) - half;
    // Outside, the first term measures to the nearest edge or corner; inside it is zero and the
    // second gives the negative depth.
    return glm::length(glm::max(d, glm::vec2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f);
}

// A regular polygon's distance (flat-topped for six corners).
float Polygon(glm::vec2 p, float r, int sides, float rotation) {
    const float a = std::atan2(p.y, p.x) - rotation;
    const float sector = 6.2831853f / static_cast<float>(sides);
    // The 100 added sectors keep fmod's operand positive, as atan2 goes down to -pi; local then
    // runs half a sector to either side of an edge's middle.
    const float local = std::fmod(a + 100.0f * sector, sector) - sector * 0.5f;
    return glm::length(p) * std::cos(local) - r * std::cos(sector * 0.5f);
}

float Star(glm::vec2 p, float outer, float inner, int points) {
    const float a = std::atan2(p.y, p.x);
    const float sector = 6.2831853f / static_cast<float>(points);
    const float t = std::abs(std::fmod(a + 100.0f * sector, sector) / sector - 0.5f) * 2.0f;
    // t is 1 at a tip and 0 midway between two, and squaring it hollows the flanks. The result is
    // measured along the ray from the centre, not as the true distance to the edge.
    const float radius = inner + (outer - inner) * t * t;
    return glm::length(p) - radius;
}

float Emblem(int sponsor, glm::vec2 p) {
    switch (sponsor) {
        case 0: {
            const float star = Star(p, 58.0f, 20.0f, 8);
            return std::min(star, Ring(p, 70.0f, 6.0f));
        }
        case 1: {
            // An open ring standing on a bar: the gap faces down.
            float ring = Ring(p, 52.0f, 14.0f);
            // 26 - |p.x| is positive within the gap, so max pushes those pixels outside the ring.
            if (p.y < -24.0f && std::abs(p.x) < 26.0f) ring = std::max(ring, 26.0f - std::abs(p.x));
            const float bar = std::min(Box(p - glm::vec2(-40.0f, -58.0f), {22.0f, 6.0f}),
                                       Box(p - glm::vec2(40.0f, -58.0f), {22.0f, 6.0f}));
            return std::min(ring, bar);
        }
        default: {
            // abs turns the filled hexagon into an outline reaching 4 pixels to either side of its
            // border.
            const float hex = std::abs(Polygon(p, 66.0f, 6, 0.0f)) - 4.0f;
            // A mountain: two overlapping triangles inside the hex.
            auto peak = [](glm::vec2 q, float h, float w) {
                // The tip is at y = h, the flanks pass y = 0 at w to either side, and the base is
                // cut flat at y = -24.
                return std::max(q.y - h + std::abs(q.x) * (h / w), -q.y - 24.0f);
            };
            const float mountain = std::min(peak(p - glm::vec2(-10.0f, 0.0f), 34.0f, 22.0f),
                                            peak(p - glm::vec2(18.0f, 0.0f), 22.0f, 16.0f));
            return std::min(hex, mountain);
        }
    }
}

}  // namespace

std::shared_ptr<engine::Sprite> SponsorPainter::Banner(int sponsor) {
    const House& house = kHouses[std::clamp(sponsor, 0, 2)];
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kWidth * kHeight * 4));
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // The half pixel makes the range symmetric: x = 0 gives -191.5 and x = 383 gives
            // 191.5.
            const glm::vec2 p(static_cast<float>(x) - kWidth * 0.5f + 0.5f,
                              static_cast<float>(y) - kHeight * 0.5f + 0.5f);
            // A sheen brighter at the top, darker at the edges.
            const float v = static_cast<float>(y) / static_cast<float>(kHeight);
            const float edge = 1.0f - 0.35f * std::pow(std::abs(p.x) / (kWidth * 0.5f), 2.0f);
            glm::vec3 c = house.base * (0.55f + 0.6f * v) * edge;
            // The hex weave: thin lines of a larger flat-topped hex lattice.
            glm::vec2 q = p / 18.0f;
            // Each row of 18-pixel cells is shifted half a cell against the row below, like
            // bricks.
            q.x += 0.5f * std::floor(q.y);
            const glm::vec2 f = glm::fract(q) - 0.5f;
            const float weave = std::max(std::abs(f.x), std::abs(f.y));
            // (0.5 - weave) * 18 is the distance to the cell border in pixels, so the line fades
            // out one pixel from it.
            c += glm::vec3(0.05f) * Coverage((0.5f - weave) * 18.0f - 0.5f);
            // A soft glow behind the emblem, then the emblem.
            c += house.emblem * 0.18f * std::exp(-glm::dot(p, p) / (2.0f * 70.0f * 70.0f));
            const float e = Coverage(Emblem(sponsor, p));
            c = glm::mix(c, house.emblem, e);
            // A one-pixel frame.
            if (x == 0 || y == 0 || x == kWidth - 1 || y == kHeight - 1) c = house.emblem * 0.6f;
            const std::size_t i = static_cast<std::size_t>((y * kWidth + x) * 4);
            // The clamp must precede the cast, as a float beyond the byte's range has no defined
            // conversion; adding 0.5 rounds, so 0.5 becomes 128.
            for (int k = 0; k < 3; ++k)
                rgba[i + static_cast<std::size_t>(k)] =
                    static_cast<std::uint8_t>(std::clamp(c[k], 0.0f, 1.0f) * 255.0f + 0.5f);
            rgba[i + 3] = 255;
        }
    }
    auto texture = engine::Texture::FromPixels(kWidth, kHeight, rgba);
    texture->name = "Sponsor" + std::to_string(sponsor);
    auto sprite = engine::Sprite::Create(texture);
    sprite->name = texture->name;
    return sprite;
}

}  // namespace Korvane

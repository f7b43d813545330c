#include "platform/render/GaussianBlur.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

using engine::GaussianBlur;

namespace {
std::vector<float> Picture(int w, int h, float r, float g, float b) {
    std::vector<float> p(static_cast<std::size_t>(w * h * 4));
    for (std::size_t i = 0; i < p.size(); i += 4) {
        p[i] = r;
        p[i + 1] = g;
        p[i + 2] = b;
        p[i + 3] = 1.0f;
    }
    return p;
}
}  // namespace

// An even picture stays even out to its edges and corners, whatever the kernel and size (the
// edge pixels stand in beyond the edges, and the weights sum to 1).
TEST(GaussianBlurTest, AnEvenPictureStaysEven) {
    GaussianBlur blur;
    for (auto [w, h, sigma, radius] :
         {std::tuple{160, 90, 1.84f, 4}, {37, 5, 0.8f, 2}, {1, 1, 1.84f, 4}, {3, 200, 1.84f, 4}}) {
        const std::vector<float> in = Picture(w, h, 0.6f, 0.2f, 0.0f);
        std::vector<std::uint8_t> out(in.size(), 7);
        blur.Apply(in.data(), w, h, sigma, radius, out.data());
        for (std::size_t i = 0; i < out.size(); i += 4) {
            ASSERT_EQ(out[i], 153) << w << "x" << h << " at " << i / 4;
            ASSERT_EQ(out[i + 1], 51) << w << "x" << h << " at " << i / 4;
            ASSERT_EQ(out[i + 2], 0) << w << "x" << h << " at " << i / 4;
            ASSERT_EQ(out[i + 3], 255) << w << "x" << h << " at " << i / 4;
        }
    }
}

// One lit pixel spreads as the Gaussian: the same both ways, falling off by exp(-d^2 / 2 sigma^2)
// and nothing beyond the radius; the light it spreads is kept.
TEST(GaussianBlurTest, OneLitPixelSpreadsAsTheGaussian) {
    const int w = 21, h = 21, radius = 4;
    const float sigma = 1.84f;
    std::vector<float> in = Picture(w, h, 0.0f, 0.0f, 0.0f);
    in[(10 * w + 10) * 4] = 1.0f;
    std::vector<std::uint8_t> out(in.size());
    GaussianBlur().Apply(in.data(), w, h, sigma, radius, out.data());
    auto red = [&](int x, int y) { return static_cast<int>(out[(y * w + x) * 4]); };
    float total = 0.0f, kernelSum = 0.0f;
    for (int i = -radius; i <= radius; ++i) kernelSum += std::exp(-i * i / (2 * sigma * sigma));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            total += static_cast<float>(red(x, y));
            const int dx = x - 10, dy = y - 10;
            if (std::abs(dx) > radius || std::abs(dy) > radius) {
                EXPECT_EQ(red(x, y), 0) << x << "," << y;
                continue;
            }
            EXPECT_EQ(red(x, y), red(20 - x, y)) << x << "," << y;
            EXPECT_EQ(red(x, y), red(y, x)) << x << "," << y;
            const float expected = 255.0f * std::exp(-(dx * dx + dy * dy) / (2 * sigma * sigma)) /
                                   (kernelSum * kernelSum);
            EXPECT_NEAR(red(x, y), expected, 0.51f) << x << "," << y;
        }
    EXPECT_NEAR(total, 255.0f, 20.0f) << "the light spread is kept (up to rounding)";
}

// No radius copies the picture; values outside 0 to 1 are clamped.
TEST(GaussianBlurTest, NoRadiusCopiesAndClamps) {
    std::vector<float> in = {0.5f, 1.5f, -0.25f, 1.0f};
    std::vector<std::uint8_t> out(4);
    GaussianBlur().Apply(in.data(), 1, 1, 1.0f, 0, out.data());
    EXPECT_EQ(out, (std::vector<std::uint8_t>{128, 255, 0, 255}));
}

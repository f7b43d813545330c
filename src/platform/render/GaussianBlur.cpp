#include "platform/render/GaussianBlur.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {
namespace {
// The inner loop, over the channels of a whole row at once: over unaliased arrays and in runs of
// eight, so that the compiler makes vector code of it.
void AddScaled(float* __restrict into, const float* __restrict from, float weight, int n) {
    int i = 0;
    for (; i + 8 <= n; i += 8)
        for (int k = 0; k < 8; ++k) into[i + k] += weight * from[i + k];
    for (; i < n; ++i) into[i] += weight * from[i];
}
}  // namespace

void GaussianBlur::Apply(const float* rgba, int width, int height, float sigma, int radius,
                         std::uint8_t* out) {
    if (width <= 0 || height <= 0) return;
    radius = sigma > 0.0f ? std::max(0, radius) : 0;
    const int taps = 2 * radius + 1;
    kernel_.resize(static_cast<std::size_t>(taps));
    float total = 0.0f;
    for (int i = 0; i < taps; ++i) {
        const auto x = static_cast<float>(i - radius);
        kernel_[static_cast<std::size_t>(i)] =
            radius ? std::exp(-x * x / (2.0f * sigma * sigma)) : 1.0f;
        total += kernel_[static_cast<std::size_t>(i)];
    }
    for (float& w : kernel_) w /= total;

    const int n = width * 4;  // the channels of one row
    const auto rowSize = static_cast<std::size_t>(n);
    row_.resize(static_cast<std::size_t>(width + 2 * radius) * 4);
    blurredRows_.resize(rowSize * static_cast<std::size_t>(height));
    column_.resize(rowSize);
    dark_.resize(static_cast<std::size_t>(height));
    // Along the rows: each row widened by its edge pixels, then the kernel's taps added in. A
    // glow lies in few places: a row of nothing stays nothing, and is only marked.
    for (int y = 0; y < height; ++y) {
        const float* in = rgba + static_cast<std::ptrdiff_t>(y) * n;
        float* blurred = blurredRows_.data() + static_cast<std::ptrdiff_t>(y) * n;
        dark_[static_cast<std::size_t>(y)] =
            std::all_of(in, in + n, [](float v) { return v == 0.0f; });
        if (dark_[static_cast<std::size_t>(y)]) continue;
        for (int x = -radius; x < width + radius; ++x) {
            const float* p = in + std::clamp(x, 0, width - 1) * 4;
            float* q = row_.data() + static_cast<std::ptrdiff_t>(x + radius) * 4;
            for (int c = 0; c < 4; ++c) q[c] = p[c];
        }
        std::fill(blurred, blurred + n, 0.0f);
        for (int i = 0; i < taps; ++i)
            AddScaled(blurred, row_.data() + static_cast<std::ptrdiff_t>(i) * 4,
                      kernel_[static_cast<std::size_t>(i)], n);
    }
    // Along the columns: each output row sums the blurred rows around it.
    for (int y = 0; y < height; ++y) {
        std::fill(column_.begin(), column_.end(), 0.0f);
        for (int i = 0; i < taps; ++i) {
            const int from = std::clamp(y + i - radius, 0, height - 1);
            if (dark_[static_cast<std::size_t>(from)]) continue;
            AddScaled(column_.data(), blurredRows_.data() + static_cast<std::ptrdiff_t>(from) * n,
                      kernel_[static_cast<std::size_t>(i)], n);
        }
        std::uint8_t* to = out + static_cast<std::ptrdiff_t>(y) * n;
        for (int i = 0; i < n; ++i)
            to[i] = static_cast<std::uint8_t>(
                std::clamp(column_[static_cast<std::size_t>(i)] * 255.0f + 0.5f, 0.0f, 255.0f));
    }
}

}  // namespace engine

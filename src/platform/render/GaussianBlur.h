#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// A Gaussian blur of an RGBA picture of reals (0 to 1) into 8-bit RGBA: along the rows, then
// along the columns, `radius` pixels out each way with weights that sum to 1, the edge pixels
// repeated beyond the edges (so an even picture stays even). Keeps its working rows from one
// picture to the next.
class GaussianBlur {
public:
    void Apply(const float* rgba, int width, int height, float sigma, int radius,
               std::uint8_t* out);

private:
    std::vector<float> kernel_, row_, blurredRows_, column_;
    std::vector<char> dark_;  // rows of nothing
};

}  // namespace engine

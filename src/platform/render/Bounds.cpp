#include "platform/render/Bounds.h"

#include <cmath>

namespace engine {

Bounds Bounds::Transformed(const glm::mat4& m) const {
    if (Empty()) return {};
    // Centre and half-extents through the absolute matrix: exact for boxes, no corner loop.
    const glm::vec3 c = Center();
    const glm::vec3 e = (max - min) * 0.5f;
    const glm::vec3 wc = glm::vec3(m * glm::vec4(c, 1.0f));
    glm::vec3 we(0.0f);
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row) we[row] += std::abs(m[col][row]) * e[col];
    return Bounds{wc - we, wc + we};
}

}  // namespace engine

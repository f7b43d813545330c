#pragma once

#include <glm/vec4.hpp>

#include <vector>

namespace Korvane {

// The game's colour palette.
class ColorManager {
public:
    // Builds the palette when it is still empty and returns it; later calls return it unchanged.
    static const std::vector<glm::vec4>& GenerateColor();
};

}  // namespace Korvane

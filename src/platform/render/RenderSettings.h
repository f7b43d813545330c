#pragma once

#include <glm/glm.hpp>

namespace engine {

// Scene-wide lighting: the ambient colour that lights every lit surface from all sides.
class RenderSettings {
public:
    static glm::vec4 AmbientColor();
    static void SetAmbientColor(const glm::vec4& color);
};

}  // namespace engine

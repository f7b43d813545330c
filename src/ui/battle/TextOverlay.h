#pragma once

#include "platform/Event.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string>

namespace Korvane_UI {

// One floating battle text (damage numbers, unit reactions). Making one announces it through
// the class-wide event, which the battle's text screen listens to; with nobody listening it
// is simply dropped. The screen gives each text its own small scatter when it shows it.
class TextOverlay {
public:
    TextOverlay(const glm::vec3& p, std::string m, const glm::vec4& col, float s);

    glm::vec3 pos;
    std::string msg;
    glm::vec4 color;
    float scale;

    static engine::Event<const TextOverlay&> onTextOverlayE;
};

}  // namespace Korvane_UI

#pragma once

#include "platform/Event.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string>

namespace Korvane_UI {

// One floating battle text (damage numbers, unit reactions, ability names). Making one
// announces it through the class-wide event, which the battle's text screen listens to; with
// nobody listening it is simply dropped. The record lives for the call only: listeners copy
// what they need.
class TextOverlay {
public:
    using TextOverlayHandler = engine::Event<const TextOverlay&>;

    // Both scatter the position (three draws of the shared generator) and then announce the
    // record. The plain one shows in the screen's default colour.
    TextOverlay(const glm::vec3& p, std::string m, float s);
    TextOverlay(const glm::vec3& p, std::string m, const glm::vec4& col, float s);

    // x from -0.25 to 0.25, then y and z from 0 to 0.25, drawn in this order, so texts raised
    // at one point do not cover each other.
    static glm::vec3 GetScatterPos();

    static TextOverlayHandler onTextOverlayE;

    glm::vec3 pos;  // world position, scatter included
    std::string msg;
    float scale = 1.0f;  // a multiple of the screen's default font size
    glm::vec4 color{0.0f};
    bool useColor = false;  // false: the screen's default colour
};

}  // namespace Korvane_UI

#pragma once

// Where a test points at an interface element: the centre of its rectangle on the screen, in
// screen pixels from the lower-left corner, as Input and the pushed window events take them.

#include "platform/Object.h"
#include "platform/ui/RectTransform.h"

#include <glm/vec2.hpp>

namespace Korvane::testing {

inline glm::vec2 ScreenCentre(const engine::Object& obj) {
    const engine::UiRect b = obj.GetComponent<engine::RectTransform>()->ScreenBounds();
    return {b.x + b.width / 2, b.y + b.height / 2};
}

}  // namespace Korvane::testing

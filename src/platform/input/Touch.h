#pragma once

#include <glm/glm.hpp>

namespace engine {

// One finger on the screen in the current frame. A touch is Began in the frame it goes down,
// then Moved or Stationary, and Ended in the frame it lifts (it is gone the frame after).
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;  // the lowest number free when the finger went down
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f};       // pixels from the lower-left corner, y up
    glm::vec2 deltaPosition{0.0f};  // motion since the last frame
    bool fromMouse = false;         // made up from the mouse, not a finger on the screen
};

}  // namespace engine

#pragma once

#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"

#include <glm/glm.hpp>

#include <array>
#include <string>
#include <vector>

namespace engine {

// What the interface reads of the input in one frame (UiInput takes it from Input; tests make
// their own). Positions are screen pixels with the origin at the lower left, y up. Mouse
// buttons are 0 left, 1 right, 2 middle; pressing and releasing are found by comparing with
// the previous frame. Touches are real fingers only, never the ones the mouse makes up.
struct PointerInput {
    struct Mouse {
        bool present = false;
        glm::vec2 position{0.0f};
        std::array<bool, 3> held{};
        glm::vec2 scroll{0.0f};  // wheel steps this frame, up positive
    };

    Mouse mouse;
    std::vector<Touch> touches;
    std::string text;               // typed this frame, UTF-8
    std::vector<KeyCode> keys;      // the editing keys that went down this frame
    std::vector<KeyCode> heldKeys;  // the editing keys held down this frame
};

}  // namespace engine

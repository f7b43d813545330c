#pragma once

#include <glm/glm.hpp>

#include <array>
#include <string>
#include <vector>

namespace engine {

// Keys the interface's text field reacts to, as they went down in a frame.
enum class UiKey { Backspace, Delete, Left, Right, Home, End, Return, Escape };

// What the interface reads of the input in one frame. Positions are screen pixels with the
// origin at the lower left, y up. Mouse buttons are 0 left, 1 right, 2 middle; pressing and
// releasing are found by comparing with the previous frame.
struct PointerInput {
    struct Mouse {
        bool present = false;
        glm::vec2 position{0.0f};
        std::array<bool, 3> held{};
        glm::vec2 scroll{0.0f};  // wheel steps this frame, up positive
    };
    struct Touch {
        enum class Phase { Began, Moved, Stationary, Ended, Canceled };
        int id = 0;
        glm::vec2 position{0.0f};
        Phase phase = Phase::Began;
    };

    Mouse mouse;
    std::vector<Touch> touches;
    std::string text;         // typed this frame, UTF-8
    std::vector<UiKey> keys;  // went down this frame
};

}  // namespace engine

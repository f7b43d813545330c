#pragma once

#include "platform/Ref.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class Object;

// One pointer as the event system follows it: the mouse's buttons are pointers -1 (left), -2
// (right) and -3 (middle) at one position; a touch is the pointer of its finger id (0 and up).
// The same record is handed to every event of the pointer.
class PointerEventData {
public:
    int pointerId = -1;
    glm::vec2 position{0.0f};       // screen pixels, lower-left origin
    glm::vec2 delta{0.0f};          // movement since the last frame
    glm::vec2 pressPosition{0.0f};  // where the current press began
    glm::vec2 scrollDelta{0.0f};
    int clickCount = 0;
    double clickTime = 0.0;

    Ref<Object> pointerCurrentRaycast;  // the topmost element under the pointer this frame
    Ref<Object> pointerEnter;           // the element the pointer entered last
    std::vector<Ref<Object>> hovered;   // that element and the parents it entered with it
    Ref<Object> pointerPress;           // receiver of the press (and of its release)
    Ref<Object> rawPointerPress;        // what was under the pointer at the press
    Ref<Object> pointerClick;           // receiver of the click, if the release comes over it
    Ref<Object> pointerDrag;            // receiver of the drag events
    Ref<Object> lastPress;              // the receiver of the previous press, for double clicks

    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;  // a receiver may let drags begin at the first movement

    bool IsMouse() const { return pointerId < 0; }
    bool IsPrimaryButton() const { return pointerId == -1 || pointerId >= 0; }
};

}  // namespace engine

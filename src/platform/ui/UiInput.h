#pragma once

#include "platform/ui/PointerInput.h"

namespace engine {

// The interface's pointer, read from the engine's Input once per frame: the mouse (position,
// buttons, wheel) while no finger touches the screen, else the first real finger. The touches
// Input makes up from the mouse are never taken, so a mouse press reaches the interface once,
// and neither is the mouse while a finger is down (SDL makes mouse events from fingers). Also
// the typed text and the editing keys that went down (Return, Escape, Backspace, Delete, the
// arrows, Home, End).
class UiInput {
public:
    static PointerInput Read();
};

}  // namespace engine

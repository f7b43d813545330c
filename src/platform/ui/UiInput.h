#pragma once

#include "platform/ui/PointerInput.h"

namespace engine {

// The interface's pointer, read from the engine's Input once per frame: the mouse (position,
// buttons, wheel) while no finger touches the screen, else one real finger, the one it began
// following (the first one down) until that finger lifts. The touches Input makes up from the
// mouse are never taken, so a mouse press reaches the interface once. Also the typed text and
// the editing keys that went down (Return, Escape, Backspace, Delete, arrows, Home, End).
class UiInput {
public:
    static PointerInput Read();
};

}  // namespace engine

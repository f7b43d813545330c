#pragma once

#include <functional>

namespace engine {
class Object;
class PointerEventData;
}  // namespace engine

namespace Korvane_UI {

// The delegates through which interface elements report pointer events to their screens.
// `uiObj` is the element under the pointer (enter, leave, press, release), the dragged element
// (drag begin, dragging, drag end) or the drop zone (drop, enter check); `pointerID` is the
// toolkit's pointer id (mouse buttons -1 to -3, touch fingers from 0).
using Callback = std::function<void(engine::Object* uiObj)>;
using CallbackInputDependent = std::function<void(engine::Object* uiObj, int pointerID)>;
using CallbackEventData =
    std::function<void(engine::Object* uiObj, engine::PointerEventData* eventData, int idx)>;
using CheckCallback = std::function<bool(engine::Object* uiObj)>;

}  // namespace Korvane_UI

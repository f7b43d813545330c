#pragma once

#include "platform/ui/PointerEventData.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/PointerReceiver.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace engine {

class Object;

// Sends pointer events to the interface. Each frame it reads the pointer input from its source,
// finds the topmost element under each pointer that takes pointer hits (a graphic that is a hit
// target, inside the masks above it, with no alpha group above it that turns hits off), and
// sends: enter and exit as the pointer moves between elements; down at a press; at a release
// up, then click when the release comes over the pressed element, then (after a drag) drop to
// the element under the pointer and end of drag to the dragged element; begin drag once a
// pressed pointer has moved past the drag threshold, then drag on each movement. A drag that
// begins on another element than the pressed one ends the press with an up and no click.
//
// A receiver may destroy or deactivate any element at once (its own, a parent, the one the
// pointer moves onto): every element is held by handle across the calls into receivers, a
// destroyed one hears nothing more, and a receiver that throws is logged as an error.
class EventSystem {
public:
    using Source = std::function<PointerInput()>;

    // Where the frame's input comes from: the engine's Input (UiInput) unless a test sets its
    // own; an empty source goes back to Input.
    static void SetSource(Source source);
    // Reads the source and processes its input; the toolkit calls it once per frame.
    static void Tick();
    // Processes one frame's input.
    static void Process(const PointerInput& input);
    static const PointerInput& CurrentInput();

    // The topmost element taking pointer hits at a screen point, or none; and all of them,
    // topmost first.
    static Object* RaycastTopmost(glm::vec2 screen);
    // How many times RaycastTopmost walked the interface, rather than keep its last answer,
    // since the last fresh start.
    static std::size_t HitWalkCount();
    static std::vector<Object*> RaycastAll(glm::vec2 screen);

    // Whether a pointer at this point is over the interface in this frame: an element lies
    // under it now, or lay under it when this frame's input was processed, before any receiver
    // ran (a press on a button that closes its window is still a press on the interface, in
    // the frame in which the window closed).
    static bool WasOverUI(glm::vec2 screen);
    // Whether the primary pointer (the mouse, or without one the first touch) is over an
    // element that takes pointer hits, at its latest position.
    static bool IsPointerOverUI();
    static bool IsPointerOverUI(int pointerId);

    // The selected element (a text field being edited); selecting sends deselect to the old one
    // and select to the new one.
    static Object* Selected();
    static void SetSelected(Object* object);

    // How far in pixels a pressed pointer moves before a drag begins (10 by default).
    static float DragThreshold();
    static void SetDragThreshold(float pixels);

    // The record of a pointer, or none when the pointer is not known.
    static PointerEventData* Pointer(int pointerId);

    // Sends an event to the receivers on one object; false when it has none for the event.
    static bool Execute(Object* object, PointerEvent e, PointerEventData& data);
    // The nearest object from `start` up through its parents with a receiver for the event.
    static Object* HandlerFor(Object* start, PointerEvent e);
};

}  // namespace engine

#pragma once

#include "platform/Ref.h"

namespace engine {

class Object;

// Sends the pointer's presses to 3D objects. Once per frame, after the input is read, it casts
// the pointer's ray through the screen cameras from the top one (highest depth) down, against
// the layers each camera draws (not the ignore-ray-cast layer), and takes the first collider
// met. Components of that collider's object that are PointerReceiver3D hear enter and exit as
// the pointer moves onto and off the object, down when the primary button goes down over it,
// and up when that button goes up again. The interface does not hide objects from it: a
// receiver that must ignore presses over the interface asks Input::IsPointerOverUI. A receiver
// may destroy any object at once (the objects are held by handle across the calls); one that
// throws is logged as an error.
class PointerEvents3D {
public:
    static void Dispatch();
    // The object under the pointer at the last dispatch, or none.
    static Object* Hovered();
};

}  // namespace engine

#pragma once

#include "platform/Object.h"

namespace engine {

// Copies of live objects, in their state of the moment (Object::Instantiate of an object).
//
// - The tree: the source and every live child (also children added at run time), each with its
//   name, local position, rotation and scale, layer, active flag and sibling order. Objects and
//   components already destroyed are left out.
// - Components: each live component is copied through its class's copy constructor, so a game
//   class needs nothing extra when its members are plain values and handles. The copy keeps the
//   enabled flag; its hooks (created, enabled, first frame) run as for any new object, once the
//   whole tree is built. A class with members that must not be shared writes its own copy
//   constructor; a class that cannot be copied at all is left out of the copy with a warning.
// - Handles: every `Ref` copied inside a component's copy that points at an object, transform or
//   component of the source tree is turned to the matching one of the copy once the whole tree
//   exists; handles to anything outside the tree stay as they are. Raw pointers are not handles
//   and are copied as they are, which is why components keep `Ref`s.
// - Event handlers are not copied: whoever subscribed to the source did not subscribe to the copy.
class ObjectCopier {
public:
    static Object& Copy(const Object& source, Transform* parent);
};

}  // namespace engine

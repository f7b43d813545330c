#pragma once

namespace engine {

// Mixed into a component that wants the pointer's presses on its object's colliders (the
// hangar bays, star-map objects). PointerEvents3D calls the hooks.
class PointerReceiver3D {
public:
    virtual ~PointerReceiver3D() = default;
    virtual void OnPointerEnter3D() {}
    virtual void OnPointerExit3D() {}
    virtual void OnPointerDown3D() {}
    // The primary button went up after a press that began on this object (wherever the
    // pointer is now).
    virtual void OnPointerUp3D() {}
};

}  // namespace engine

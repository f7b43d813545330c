#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/input/PointerReceiver3D.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Material;
class Transform;
}  // namespace engine

namespace Korvane {

class HUBHangerView;

// One bay of the hangar: its locked (grey) and selected (pulsing) looks, and its presses,
// passed to the hangar view. Presses are ignored while a tutorial page, the mech screen or a
// pop-up is open.
class MechSlot : public engine::Component, public engine::PointerReceiver3D {
public:
    void Init(std::int32_t index, HUBHangerView* mv);
    void SetToLock();
    // Gives the bay its unlocked colour; returns the bay's squad marker.
    engine::Transform* Unlock();
    void Select(bool flag);

    void OnPointerDown3D() override;
    void OnUpdate() override;

    engine::Ref<engine::Transform> thisT;
    std::int32_t slotIndex = 0;
    engine::Ref<HUBHangerView> mechView;
    bool locked = false;
    std::vector<std::shared_ptr<engine::Material>> matList;
    bool selected = false;
};

}  // namespace Korvane

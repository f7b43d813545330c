#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

#include <vector>

namespace Korvane {

class SMFloatingObject;

// The radar: which floating objects the player can see. Objects it must find wait hidden on
// layer 12 in its list; shown objects sit on layer 11. The class-wide operations work on the
// one radar and do nothing without it, except that a listed object is still hidden.
class SMFreeRoamRadar : public engine::Component {
public:
    static constexpr int kShownLayer = 11;
    static constexpr int kHiddenLayer = 12;
    static engine::Ref<SMFreeRoamRadar> instance;

    // Hides obj with its children and lists it.
    static void AddItem(SMFloatingObject* obj);
    // Takes obj off the list; its layer stays.
    static void RemoveItem(SMFloatingObject* obj);
    // An empty list (the sector's floating objects are cleared).
    static void ClearAllItem();

    void OnCreate() override;

    std::vector<engine::Ref<SMFloatingObject>> itemList;
};

}  // namespace Korvane

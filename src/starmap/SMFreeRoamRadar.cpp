#include "starmap/SMFreeRoamRadar.h"

#include "starmap/SMFloatingObject.h"

#include "platform/Reset.h"

#include <algorithm>

namespace Korvane {

engine::Ref<SMFreeRoamRadar> SMFreeRoamRadar::instance;

KORVANE_REGISTER_RESET(SMFreeRoamRadar) {
    SMFreeRoamRadar::instance = nullptr;
}

void SMFreeRoamRadar::OnCreate() {
    instance = this;
}

void SMFreeRoamRadar::AddItem(SMFloatingObject* obj) {
    if (!obj) return;
    obj->GetObject().SetLayerRecursively(kHiddenLayer);
    if (SMFreeRoamRadar* self = instance.Get()) self->itemList.emplace_back(obj);
}

void SMFreeRoamRadar::RemoveItem(SMFloatingObject* obj) {
    SMFreeRoamRadar* self = instance.Get();
    if (!self) return;
    auto& list = self->itemList;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [obj](const engine::Ref<SMFloatingObject>& r) { return r == obj; }),
               list.end());
}

void SMFreeRoamRadar::ClearAllItem() {
    if (SMFreeRoamRadar* self = instance.Get()) self->itemList.clear();
}

}  // namespace Korvane

#include "starmap/SMControl.h"

#include "starmap/SMObject.h"

#include "platform/Random.h"
#include "platform/Reset.h"

#include <glm/geometric.hpp>

namespace Korvane {

engine::Ref<SMControl> SMControl::instance;

KORVANE_REGISTER_RESET(SMControl) {
    SMControl::instance = nullptr;
}

void SMControl::OnCreate() {
    instance = this;
}

SMObject* SMControl::GetCurrentSMObject() {
    const SMControl* self = instance.Get();
    if (!self) return nullptr;
    return self->currentSMObject ? self->currentSMObject.Get() : self->lastSMObject.Get();
}

bool SMControl::InSpace() {
    const SMControl* self = instance.Get();
    const SMObject* current = self ? self->currentSMObject.Get() : nullptr;
    if (!current || current->distressSignal) return true;
    return current->hostile;
}

void SMControl::OnBattleStart() {
    if (SMControl* self = instance.Get())
        if (self->playerShip) self->playerShip->SetActive(false);
}

void SMControl::OnBattleEnd() {
    if (SMControl* self = instance.Get())
        if (self->playerShip) self->playerShip->SetActive(true);
}

void SMControl::RunFromBattle() {
    SMControl* self = instance.Get();
    if (!self) return;
    if (self->currentSMObject) self->lastSMObject = self->currentSMObject;
    if (!self->playerShip) return;
    // Two draws, x then z; a direction of zero length stays where it is.
    const float x = engine::Random::Range(-1.0f, 1.0f);
    const float z = engine::Random::Range(-1.0f, 1.0f);
    glm::vec3 dir(x, 0.0f, z);
    dir = glm::length(dir) > 0.0f ? glm::normalize(dir) : glm::vec3(0.0f);
    engine::Transform& t = self->playerShip->GetTransform();
    t.SetPosition(t.Position() + dir * 1.5f);
    self->shipTarget = nullptr;
    self->shipDestination = t.Position() + dir * 5.0f;
}

}  // namespace Korvane

#include "tactics/units/UnitShieldControl.h"

#include "tactics/units/Unit.h"

#include "platform/Object.h"
#include "platform/physics/Collider.h"

namespace Korvane {

void UnitShieldControl::OnCreate() {
    col = GetComponent<engine::Collider>();
    if (unit) return;
    engine::Transform* parent = GetTransform().Parent();
    Unit* owner = parent ? parent->GetObject().GetComponentInParent<Unit>() : nullptr;
    if (!owner) return;
    unit = owner;
    owner->SetShieldControl(this);
}

void UnitShieldControl::Hit(const glm::vec3& /*hitPoint*/, bool /*collapse*/) {}

void UnitShieldControl::DisableColliderForAttack() {
    const Unit* u = unit.Get();
    if (engine::Collider* c = col.Get()) c->SetEnabled(u && u->SH > 0.0f);
}

void UnitShieldControl::EnableCollider() {
    if (engine::Collider* c = col.Get()) c->SetEnabled(true);
}

}  // namespace Korvane

#include "tactics/units/UnitShieldControl.h"

#include "tactics/units/Unit.h"

#include "platform/Object.h"

namespace Korvane {

void UnitShieldControl::OnCreate() {
    if (unit) return;
    engine::Transform* parent = GetTransform().Parent();
    Unit* owner = parent ? parent->GetObject().GetComponentInParent<Unit>() : nullptr;
    if (!owner) return;
    unit = owner;
    owner->SetShieldControl(this);
}

void UnitShieldControl::Hit(const glm::vec3& /*hitPoint*/, bool /*collapse*/) {}

}  // namespace Korvane

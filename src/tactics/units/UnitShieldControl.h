#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

#include <glm/vec3.hpp>

namespace engine {
class Collider;
}

namespace Korvane {

class Unit;

// The shield bubble of a unit. At creation it binds itself to the unit it sits under. Its
// ripple, flash and collapse visuals come with the unit visuals; until then a hit on the
// bubble shows nothing.
class UnitShieldControl : public engine::Component {
public:
    void OnCreate() override;
    void SetUnit(Unit* u) { unit = u; }
    // A shot struck the bubble at the point; collapse when the shield broke.
    void Hit(const glm::vec3& hitPoint, bool collapse);
    // The bubble's collider; while its unit is under attack it counts only while the shield
    // holds, and always again afterwards.
    engine::Collider* GetCollider() const { return col.Get(); }
    void DisableColliderForAttack();
    void EnableCollider();

    engine::Ref<Unit> unit;
    engine::Ref<engine::Collider> col;
};

}  // namespace Korvane

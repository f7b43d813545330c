#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

#include <glm/vec3.hpp>

namespace engine {
class Collider;
class Material;
}  // namespace engine

namespace Korvane {

class Unit;

// The shield bubble of a unit. It ripples and flashes when a shot strikes it, plays the shield
// sounds, shows the collapse effect when the shield breaks, and keeps its collider on only
// while the shield holds during an attack, so shots strike the bubble or the hull beneath.
// At its first frame it binds itself to the unit it sits under.
class UnitShieldControl : public engine::Component {
public:
    static constexpr float kCollapseTime = 0.5f;

    UnitShieldControl() = default;
    // A copy finds its own material, collider and unit.
    UnitShieldControl(const UnitShieldControl& other);

    void OnStart() override;
    void SetUnit(Unit* u) { unit = u; }
    engine::Collider* GetCollider() const;
    // The unit became the target of an attack: the collider is on exactly while the shield is.
    void DisableColliderForAttack();
    void EnableCollider();
    // A shot struck the bubble at the point: a ripple there, then the collapse (shield broke)
    // or the flash.
    void Hit(const glm::vec3& hitPoint, bool collapse);
    void Hit(bool collapse, float delay);

    engine::Ref<Unit> unit;
    engine::Material* mat = nullptr;  // the bubble renderer's own copy
    engine::Ref<engine::Collider> col;
    engine::Blueprint hitEffect;       // template: the ripple
    engine::Blueprint collapseEffect;  // template: the break
    bool collapsing = false;

private:
    engine::Routine _Collapse(float delay);
    engine::Routine Flash();
    void SetPower(float inner, float all);
    glm::vec3 AimPos() const;
};

}  // namespace Korvane

/*
 * Drives the glow of a shield bubble and switches its collider for attacks. OnStart looks up the
 * material, collider and owning unit, and the other methods cope when one of them is missing. Hit
 * starts one of two routines that run over several frames: Flash raises and lowers the glow, while
 * _Collapse sets the shared collapsing flag, which cuts a running flash short.
 */
#include "tactics/units/UnitShieldControl.h"

#include "presentation/AudioManager.h"
#include "tactics/units/Unit.h"

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Korvane {

// The material, collider and unit keep their defaults. A copied unit would make OnStart return
// before binding the new bubble to its own owner.
UnitShieldControl::UnitShieldControl(const UnitShieldControl& other)
    : engine::Component(other), hitEffect(other.hitEffect), collapseEffect(other.collapseEffect) {}

void UnitShieldControl::OnStart() {
    if (auto* ren = GetComponent<engine::Renderer>()) {
        mat = &ren->GetMaterial();
        SetPower(0.0f, 0.0f);
    }
    // Looked up before SetShieldControl is called, since that asks GetCollider for the collider to
    // add to the unit's list.
    col = GetComponent<engine::Collider>();
    if (unit) return;
    engine::Transform* parent = GetTransform().Parent();
    Unit* owner = parent ? parent->GetObject().GetComponentInParent<Unit>() : nullptr;
    if (!owner) return;
    unit = owner;
    owner->SetShieldControl(this);
}

engine::Collider* UnitShieldControl::GetCollider() const {
    return col.Get();
}

void UnitShieldControl::DisableColliderForAttack() {
    const Unit* u = unit.Get();
    // Without a unit the collider goes off as well.
    if (engine::Collider* c = col.Get()) c->SetEnabled(u && u->SH > 0.0f);
}

void UnitShieldControl::EnableCollider() {
    if (engine::Collider* c = col.Get()) c->SetEnabled(true);
}

glm::vec3 UnitShieldControl::AimPos() const {
    const Unit* u = unit.Get();
    return u ? u->GetTargetTPos() : GetTransform().Position();
}

void UnitShieldControl::SetPower(float inner, float all) {
    if (!mat) return;
    mat->SetFloat("_InnerColorPower", inner);
    mat->SetFloat("_AllPower", all);
}

void UnitShieldControl::Hit(const glm::vec3& hitPoint, bool collapse) {
    const glm::vec3 centre = GetTransform().Position();
    const glm::vec3 out = hitPoint - centre;
    // A hit at the very centre has no outward direction, so it gets no ripple, but the flash or
    // collapse still follows.
    if (hitEffect && glm::length(out) > 1e-6f) {
        // Faces out of the bubble, then lies down on its surface.
        engine::Object& ripple =
            engine::Object::Instantiate(hitEffect, hitPoint, glm::quat(1, 0, 0, 0));
        ripple.GetTransform().LookAt(hitPoint + out);
        ripple.GetTransform().SetRotation(ripple.GetTransform().Rotation() *
                                          glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0)));
    }
    Hit(collapse, 0.1f);
}

// The delay applies to a collapse only; a flash starts at once.
void UnitShieldControl::Hit(bool collapse, float delay) {
    if (collapse)
        StartRoutine(_Collapse(delay));
    else
        StartRoutine(Flash());
}

engine::Routine UnitShieldControl::Flash() {
    if (collapsing)
        engine::Log::Info("Cannot flash shield while collapsing is in progress");
    else
        AudioManager::PlayShieldHit(AimPos());
    float d = 0.0f;
    // The rise takes about 1/15 second and the fall below about 1/3. Halfway, at d = 0.5, both set
    // the powers to 0.05 and 1.25.
    while (d < 1.0f && !collapsing) {
        SetPower(d * 0.1f, d * 2.5f);
        d += engine::Time::DeltaTime() * 15.0f;
        co_await engine::NextFrame{};
    }
    d = 0.0f;
    while (d < 1.0f && !collapsing) {
        SetPower((1.0f - d) * 0.1f, (1.0f - d) * 2.5f);
        d += engine::Time::DeltaTime() * 3.0f;
        co_await engine::NextFrame{};
    }
    // Also reached when a collapse breaks off the loops, so the glow does not stay stuck at a
    // partial value.
    SetPower(0.0f, 0.0f);
}

engine::Routine UnitShieldControl::_Collapse(float delay) {
    if (delay > 0.0f) co_await engine::WaitSeconds{delay};
    if (collapseEffect)
        engine::Object::Instantiate(collapseEffect, GetTransform().Position(),
                                    glm::quat(1, 0, 0, 0));
    AudioManager::PlayShieldBreak(AimPos());
    collapsing = true;
    co_await engine::WaitSeconds{kCollapseTime};
    collapsing = false;
}

}  // namespace Korvane

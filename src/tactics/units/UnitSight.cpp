// Unit: colliders and the target layer, turning and aiming, glow and thrusters, fog of war.
#include "tactics/units/Unit.h"

#include "tactics/battle/Dravik.h"
#include "tactics/battle/FactionManager.h"
#include "tactics/battle/GameControl.h"
#include "tactics/grid/FogOfWar.h"
#include "tactics/grid/GridManager.h"
#include "tactics/grid/Tile.h"
#include "tactics/units/AbilityEffectDB.h"
#include "tactics/units/KVAbility.h"
#include "tactics/units/ShootObject.h"
#include "tactics/units/UnitAnimation.h"
#include "tactics/units/UnitShieldControl.h"
#include "tactics/units/UnitTurning.h"

#include "platform/Time.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

namespace Korvane {

using namespace unit_turning;

// ---- Creation -------------------------------------------------------------------------------

void Unit::OnCreate() {
    thisT = &GetTransform();
    thisObj = &GetObject();
    // Empty references go first, since a list holding nothing else would pass the test below as
    // filled. The unit's own transform then stands in as the muzzle.
    std::erase_if(shootPointList, [](const TransformRef& t) { return !t; });
    if (shootPointList.empty()) shootPointList.emplace_back(&GetTransform());
    // A turret equal to the unit's own transform means that there is no separate turret. Aiming,
    // RotateTurretToOrigin and AttackRoutineAbility compare against it for that reason.
    if (!turretObject) turretObject = &GetTransform();
    moveSpeed = 5.0f;
    SetDefaultRotation();
    // Colliders already in the list are kept, and the search adds those not yet listed.
    colliderList = GetAllColliderInChild(&GetTransform(), colliderList);
    if (!unitAnim) unitAnim = GetComponent<UnitAnimation>();
}

void Unit::OnStart() {
    ClearAsCurrentAttackTarget();
}

// Takes the list by value, adds the colliders found below root and returns it; each level of the
// recursion hands it on by move. Colliders on root itself are not looked at, and one already
// listed is not added twice.
std::vector<engine::Ref<engine::Collider>> Unit::GetAllColliderInChild(
    engine::Transform* root, std::vector<engine::Ref<engine::Collider>> list) {
    if (!root) return list;
    for (int i = 0; i < root->ChildCount(); ++i) {
        engine::Transform* child = root->Child(i);
        for (engine::Collider* c : child->GetObject().GetComponents<engine::Collider>())
            if (std::none_of(list.begin(), list.end(),
                             [c](const engine::Ref<engine::Collider>& r) { return r.Get() == c; }))
                list.emplace_back(c);
        list = GetAllColliderInChild(child, std::move(list));
    }
    return list;
}

void Unit::SetupMechRenderer() {
    allRendererList.clear();
    // Only renderers under the first child are collected, except those on layer 8. A unit without
    // children ends up with an empty list.
    if (GetTransform().ChildCount() < 1) return;
    engine::Object& first = GetTransform().Child(0)->GetObject();
    for (engine::MeshRenderer* r : first.GetComponentsInChildren<engine::MeshRenderer>(true))
        if (r->GetObject().Layer() != 8) allRendererList.emplace_back(r);
}

// ---- Target colliders and the shield bubble -------------------------------------------------

void Unit::SetAsCurrentAttackTarget() {
    for (const auto& c : colliderList)
        if (engine::Collider* p = c.Get()) p->GetObject().SetLayer(Dravik::GetLayerUnitTarget());
    if (UnitShieldControl* sh = shieldControl.Get()) sh->DisableColliderForAttack();
}

// Undoes SetAsCurrentAttackTarget. The bubble's collider comes back on here whatever the value of
// SH, whereas during an attack it is on only with SH above 0.
void Unit::ClearAsCurrentAttackTarget() {
    for (const auto& c : colliderList)
        if (engine::Collider* p = c.Get()) p->GetObject().SetLayer(Dravik::GetLayerUnit());
    if (UnitShieldControl* sh = shieldControl.Get()) sh->EnableCollider();
}

void Unit::SetShieldControl(UnitShieldControl* shControl) {
    // Stored even when null, which unbinds the bubble. The old bubble's collider is not removed
    // from colliderList.
    shieldControl = shControl;
    engine::Collider* col = shControl ? shControl->GetCollider() : nullptr;
    if (!col) return;
    if (std::none_of(colliderList.begin(), colliderList.end(),
                     [col](const engine::Ref<engine::Collider>& r) { return r.Get() == col; })) {
        colliderList.emplace_back(col);
        // Gives the new collider the ordinary unit layer at once. The call resets the layer of the
        // other listed colliders too.
        ClearAsCurrentAttackTarget();
    }
}

// For flashes without a real hit point. If the bubble is centred on the unit's target point, Hit
// finds no outward direction and shows no ripple.
void Unit::ShieldControlFlash(bool destroySH) {
    ShieldControlFlash(GetTargetTPos(), destroySH);
}

void Unit::ShieldControlFlash(const glm::vec3& hitPoint, bool destroySH) {
    if (UnitShieldControl* sh = shieldControl.Get()) sh->Hit(hitPoint, destroySH);
}

void Unit::DummyHit(const glm::vec3& hitPoint) {
    // Shows a hit on the bubble without changing SH. With SH at 0 nothing is shown.
    if (SH > 0.0f)
        if (UnitShieldControl* sh = shieldControl.Get()) sh->Hit(hitPoint, false);
}

void Unit::SpawnAttackWithAbilityEffect(const glm::vec3& hitPoint) {
    const KVAbility* ab = GetKVAbility(attackWithAbilityIdx);
    if (!ab) return;
    const engine::Blueprint hit = AbilityEffectDB::GetHitEffObj(ab->type);
    if (hit) engine::Object::Instantiate(hit, hitPoint, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void Unit::SetAnimation(UnitAnimation* unitAnimInstance) {
    unitAnim = unitAnimInstance;
}

void Unit::DisableAnimation() {
    unitAnim = nullptr;
}

// ---- Turning and aiming ---------------------------------------------------------------------

float Unit::Rotate(const glm::vec3& tgtPos) {
    if (!directional || Dravik::SkipAnimation()) return 0.0f;
    engine::Transform& body = GetTransform();
    const glm::quat wanted = LookRotation(tgtPos - body.Position());
    const float dt = engine::Time::DeltaTime();
    // The turret covers twice the body's share of the remaining angle. With dt 0.02 and moveSpeed
    // 5 the body moves by a fraction of 0.1 and the turret by 0.2.
    if (engine::Transform* turret = turretObject.Get())
        turret->SetRotation(Slerp(turret->Rotation(), wanted, dt * moveSpeed * 2.0f));
    body.SetRotation(Slerp(body.Rotation(), wanted, dt * moveSpeed));
    return Angle(body.Rotation(), wanted);
}

void Unit::UpdateMoveState(Tile* t) {
    if (!t) return;
    const glm::quat toward = LookRotation(t->GetPos() - GetTransform().Position());
    // Plain comparison of the two yaws: turning from 350 to 10 degrees counts as a left turn.
    moveState = Yaw(toward) > Yaw(GetTransform().Rotation()) ? RotatingRight : RotatingLeft;
}

// Does one frame of aiming and returns true once on target; the ability routines call it again
// each frame until then. A missing tile counts as done, so that such a loop cannot run for ever.
bool Unit::Aiming(Tile* t, Unit* targetUnit, const ShootObject* so, float threshold) {
    if (!t) return true;
    engine::Transform& body = GetTransform();
    engine::Transform* turret = turretObject.Get();
    if (!turret) turret = &body;
    // The heading leads to the tile, while aim is the target unit's own aim point if there is one.
    // The two can differ in height, which matters for the pitch below.
    const glm::quat heading = LookRotation(t->GetPos() - body.Position());
    const glm::vec3 aim = targetUnit ? targetUnit->GetTargetTPos() : t->GetPos();

    if (Dravik::SkipAnimation()) {
        body.SetRotation(heading);
        turret->SetRotation(heading);
        return true;
    }
    const float dt = engine::Time::DeltaTime();
    // The body follows at a sixth of the turret's rate (0.25 against 1.5), and its angle is not
    // part of the result. Without a separate turret this step is skipped, because the turret steps
    // below already turn the body.
    const bool separateTurret = turret != &body;
    if (!rotateTurretOnly && separateTurret)
        body.SetRotation(Lerp(body.Rotation(), heading, dt * moveSpeed * 0.25f));

    // Without pitching, only the yaw has to match. The limit is fixed at 1, and threshold plays no
    // part.
    if (!rotateTurretAimInXAxis) {
        turret->SetRotation(Lerp(turret->Rotation(), heading, dt * moveSpeed * 1.5f));
        return YawDifference(turret->Rotation(), heading) < 1.0f;
    }

    float angle = 0.0f;
    // Without a shot template the angle stays 0. Otherwise it is worked out from the first muzzle,
    // or from the body's position if that muzzle is gone.
    if (so) {
        engine::Transform* muzzle = shootPointList.empty() ? nullptr : shootPointList[0].Get();
        angle = so->GetProjectileShootAngle(muzzle ? muzzle->Position() : body.Position(), aim);
    }
    // With a barrel the work is split: the turret takes the heading and the barrel the pitch, as a
    // rotation relative to its parent. Both must come within threshold.
    if (engine::Transform* barrel = barrelObject.Get()) {
        const glm::quat pitch = FromEuler(angle, 0.0f, 0.0f);
        turret->SetRotation(Lerp(turret->Rotation(), heading, dt * moveSpeed * 1.5f));
        barrel->SetLocalRotation(Lerp(barrel->LocalRotation(), pitch, dt * moveSpeed * 2.5f));
        return Angle(turret->Rotation(), heading) <= threshold &&
               Angle(barrel->LocalRotation(), pitch) <= threshold;
    }
    // Without a barrel the turret does both. It looks straight at the aim point and is then
    // tilted; multiplying on the right applies the tilt about the turret's own X axis and not the
    // world's.
    const glm::quat wanted = LookRotation(aim - turret->Position()) * FromEuler(-angle, 0.0f, 0.0f);
    turret->SetRotation(Lerp(turret->Rotation(), wanted, dt * moveSpeed * 1.5f));
    return Angle(turret->Rotation(), wanted) <= threshold;
}

// Takes one step towards the rest pose and tells whether both parts are within 1 of it. A missing
// part leaves its angle at 0 and counts as home. With dt 0.02 and moveSpeed 5 each step removes a
// fifth of the offset, so a barrel 10 off is at 8 after one step and passes after eleven.
bool Unit::RotateTurretToOrigin() {
    const float dt = engine::Time::DeltaTime();
    float a = 0.0f;
    float b = 0.0f;
    engine::Transform* turret = turretObject.Get();
    if (turret && turret != &GetTransform()) {
        // Local rotations are used so that the rest pose follows the body, whichever way it now
        // faces.
        turret->SetLocalRotation(
            Lerp(turret->LocalRotation(), turretDefaultRot, dt * moveSpeed * 2.0f));
        a = Angle(turret->LocalRotation(), turretDefaultRot);
    }
    if (engine::Transform* barrel = barrelObject.Get()) {
        barrel->SetLocalRotation(
            Slerp(barrel->LocalRotation(), barrelDefaultRot, dt * moveSpeed * 2.0f));
        b = Angle(barrel->LocalRotation(), barrelDefaultRot);
    }
    return a <= 1.0f && b <= 1.0f;
}

// ---- Glow and thrusters ---------------------------------------------------------------------

void Unit::SetGlowColor(const glm::vec4& color) {
    for (const ObjectRef& o : glowObjList) {
        if (!o) continue;
        for (engine::MeshRenderer* r : o->GetComponents<engine::MeshRenderer>()) {
            // GetMaterial gives the renderer's own copy, so other objects that share the material
            // keep their colours.
            engine::Material& m = r->GetMaterial();
            m.SetColor("_Color", color);
            m.SetColor("_EmissionColor", color);
        }
    }
    // Setting the glow also switches the thruster objects off, even if there are no glow objects.
    SetThrusterObject(false);
}

void Unit::DisableGlow() {
    for (const ObjectRef& o : glowObjList)
        if (engine::Object* p = o.Get()) p->SetActive(false);
}

void Unit::SetThrusterObject(bool flag) {
    for (const ObjectRef& o : thrusterObjList)
        if (engine::Object* p = o.Get()) p->SetActive(flag);
}

std::vector<Unit::RendererRef> Unit::GetAllRenderer() const {
    // Weapon renderers come first. Empty references are passed on as they are, so callers must
    // test each one.
    std::vector<RendererRef> out = weapRendererList;
    out.insert(out.end(), allRendererList.begin(), allRendererList.end());
    return out;
}

// ---- Fog of war -----------------------------------------------------------------------------

void Unit::SetNewTile(Tile* targetTile) {
    if (!targetTile) return;
    // Cleared only while the old tile still names this unit, so another unit that has since taken
    // it is not removed. Moving to the same tile clears it and sets it again below.
    if (Tile* old = tile.Get(); old && old->GetUnit() == this) old->SetUnit(nullptr);
    tile = targetTile;
    targetTile->SetUnit(this);
    GetTransform().SetPosition(targetTile->GetPos());
    FactionManager::UpdateHostileUnitTriggerStatus(this, false);
    // Comes after the tile is set, because FogOfWarNewTile works out the view from it.
    SetupFogOfWar(false);
}

void Unit::SetupFogOfWar(bool ignoreFaction) {
    // AI units do not refresh the tiles in view unless ignoreFaction is set.
    if (!GameControl::EnableFogOfWar() || (isAIUnit && !ignoreFaction)) return;
    // The refresh does its work before its first wait, so the tiles are judged at once.
    StartRoutine(FogOfWarNewTile(ignoreFaction));
}

// Judges each tile still listed, whether or not it is in the new view. The list is left as it is,
// and FogOfWarNewTile replaces it afterwards.
void Unit::ClearVisibleTile(const std::vector<Tile*>& /*newList*/) {
    // Copied first: judging a tile can move units between layers but never changes the list.
    std::vector<Tile*> before;
    for (const auto& t : visibleTileList)
        if (Tile* p = t.Get()) before.push_back(p);
    for (Tile* t : before) t->SetVisible(FogOfWar::CheckTileVisibility(t));
}

bool Unit::IsHiddenByFog() const {
    // Reads back the layer that UpdateVisibility sets, so there is no separate flag to keep in
    // step.
    return isAIUnit && GetObject().Layer() == Dravik::GetLayerUnitInvisible();
}

void Unit::UpdateVisibility(Tile* newTile) {
    if (!GameControl::EnableFogOfWar() || !isAIUnit) return;
    // A given tile takes precedence over the unit's own. With neither, the unit counts as unseen
    // and goes to the invisible layer.
    Tile* t = newTile ? newTile : tile.Get();
    const bool seen = t && t->IsVisible();
    GetObject().SetLayerRecursively(seen ? Dravik::GetLayerUnit()
                                         : Dravik::GetLayerUnitInvisible());
}

}  // namespace Korvane

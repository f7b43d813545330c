/*
 * Turns the battle events of a unit into animator parameters. OnCreate finds the animator and
 * links unit and driver to each other. After that, moving is a bool that stays on until StopMove,
 * while attacks, hits and destruction are one-shot triggers. Each call looks the animator up again
 * through anim and does nothing when that yields null.
 */
#include "tactics/units/UnitAnimation.h"

#include "tactics/units/Unit.h"

#include "platform/anim/Animator.h"

namespace Korvane {

// The unit and anim links are left out: copied, they would point at the source's unit and
// animator.
UnitAnimation::UnitAnimation(const UnitAnimation& other)
    : engine::Component(other),
      aniRootObj(other.aniRootObj),
      clipIdle(other.clipIdle),
      clipMove(other.clipMove),
      clipAttack(other.clipAttack),
      clipAttackMelee(other.clipAttackMelee),
      clipHit(other.clipHit),
      clipDestroy(other.clipDestroy),
      attackDelay(other.attackDelay),
      attackDelayMelee(other.attackDelayMelee) {}

void UnitAnimation::OnCreate() {
    Unit* owner = GetComponent<Unit>();
    unit = owner;
    if (!owner) return;
    engine::Object* root = aniRootObj.Get();
    engine::Animator* animator = root ? root->GetComponent<engine::Animator>() : nullptr;
    if (!animator) return;
    anim = animator;
    // Done only once the animator is found, so OnCreate gives the unit no driver that cannot play.
    owner->unitAnim = this;
    animator->SetOverride({{"Idle", clipIdle},
                           {"Move", clipMove},
                           {"Attack", clipAttack},
                           {"AttackMelee", clipAttackMelee},
                           {"Hit", clipHit},
                           {"Destroy", clipDestroy}});
}

void UnitAnimation::Move() {
    if (engine::Animator* a = anim.Get()) a->SetBool("Move", true);
}

void UnitAnimation::StopMove() {
    if (engine::Animator* a = anim.Get()) a->SetBool("Move", false);
}

void UnitAnimation::Attack() {
    if (engine::Animator* a = anim.Get()) a->SetTrigger("Attack");
}

void UnitAnimation::AttackMelee() {
    if (engine::Animator* a = anim.Get()) a->SetTrigger("AttackMelee");
}

void UnitAnimation::Hit() {
    if (engine::Animator* a = anim.Get()) a->SetTrigger("Hit");
}

float UnitAnimation::Destroy() {
    if (engine::Animator* a = anim.Get()) a->SetTrigger("Destroy");
    // Depends on the clip alone, so a length is returned even when no animator is bound.
    return clipDestroy ? clipDestroy->Length() : 0.0f;
}

}  // namespace Korvane

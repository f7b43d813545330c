#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/anim/AnimationClip.h"

namespace engine {
class Animator;
}

namespace Korvane {

class Unit;

// The optional animation driver of a unit: the battle unit calls it to play its move, attack
// and hit animations; a unit without one skips those calls. At creation it takes the unit on
// its own object and the animator on aniRootObj, registers with the unit and gives the
// animator its clips in place of the controller's ("Idle", "Move", "Attack", "AttackMelee",
// "Hit", "Destroy"). Without a unit, a root or an animator it stays unbound and plays nothing.
class UnitAnimation : public engine::Component {
public:
    UnitAnimation() = default;
    // A copy binds itself afresh at its creation.
    UnitAnimation(const UnitAnimation& other);

    void OnCreate() override;

    void Move();
    void StopMove();
    void Attack();
    void AttackMelee();
    // An attack was applied to the unit.
    void Hit();
    // Plays the destruction; the length of its clip, 0 without one.
    float Destroy();

    engine::Ref<Unit> unit;
    engine::Ref<engine::Object> aniRootObj;  // template: the object holding the animator
    engine::Ref<engine::Animator> anim;
    engine::AnimationClipPtr clipIdle, clipMove, clipAttack, clipAttackMelee, clipHit, clipDestroy;
    float attackDelay = 0.0f;  // seconds between the attack animation and the shots
    float attackDelayMelee = 0.0f;
};

}  // namespace Korvane

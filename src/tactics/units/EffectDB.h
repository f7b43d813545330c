#pragma once

#include "tactics/units/_EffIcon.h"

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Ref.h"

#include <memory>

namespace engine {
class Sprite;
}

namespace Korvane {

// The battle scene's status-effect pictures: one icon per status kind and a few status effect
// objects (the stun visual among them).
// The lookups answer none while no registry is registered.
class EffectDB : public engine::Component {
public:
    using SpritePtr = std::shared_ptr<engine::Sprite>;

    static engine::Ref<EffectDB> instance;

    // The icon of a status kind; none outside the nine kinds.
    static SpritePtr GetIcon(_EffIcon kind);
    static SpritePtr GetAttackDIcon();
    static SpritePtr GetDefendDIcon();
    static SpritePtr GetShieldDIcon();
    static SpritePtr GetRShieldIcon();
    static SpritePtr GetTaggedIcon();
    static SpritePtr GetStunIcon();
    static SpritePtr GetDotIcon();
    static SpritePtr GetDefendUpIcon();
    static SpritePtr GetAttackUpIcon();
    // Answered but asked by nobody: the damage-up icon of no status kind.
    static SpritePtr GetDamageUpIcon();
    // The status effect objects; the stun visual is the one a stunned unit carries.
    static engine::Blueprint GetAttackDEff();
    static engine::Blueprint GetDefendDEff();
    static engine::Blueprint GetShieldDEff();
    static engine::Blueprint GetRShieldEff();
    static engine::Blueprint GetTaggedEff();
    static engine::Blueprint GetStunEff();
    static engine::Blueprint GetDotEff();
    static engine::Blueprint GetDamageUpEff();

    void OnCreate() override;

    engine::Ref<engine::Object> dummyEffect;
    SpritePtr StunIcon;
    engine::Blueprint Stun;
    SpritePtr ShieldDIcon;
    engine::Blueprint ShieldD;
    SpritePtr DefendDIcon;
    engine::Blueprint DefendD;
    SpritePtr DefendUpIcon;
    SpritePtr AttackDIcon;
    engine::Blueprint AttackD;
    SpritePtr AttackUpIcon;
    SpritePtr DamageUpIcon;
    engine::Blueprint DamageUp;
    SpritePtr RShieldIcon;
    engine::Blueprint RShield;
    SpritePtr TaggedIcon;
    engine::Blueprint Tagged;
    SpritePtr DotIcon;
    engine::Blueprint Dot;
};

}  // namespace Korvane

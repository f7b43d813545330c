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

// The battle scene's status-effect pictures: one icon per status kind and the stun visual.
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
    // The visual a stunned unit carries.
    static engine::Blueprint GetStunEff();

    void OnCreate() override;

    SpritePtr StunIcon;
    engine::Blueprint Stun;
    SpritePtr ShieldDIcon, DefendDIcon, DefendUpIcon, AttackDIcon, AttackUpIcon, RShieldIcon,
        TaggedIcon, DotIcon;
};

}  // namespace Korvane

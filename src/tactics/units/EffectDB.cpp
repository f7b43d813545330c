/*
 * Serves status icons and status effect blueprints through static calls, so a caller needs no
 * reference to the component. OnCreate stores the component in the static instance, and each
 * lookup passes a pointer to one field to Read or ReadEff, which fetch it from there. GetIcon adds
 * a choice by kind on top of the icon lookups.
 */
#include "tactics/units/EffectDB.h"

#include "platform/Reset.h"

namespace Korvane {

engine::Ref<EffectDB> EffectDB::instance;

KORVANE_REGISTER_RESET(EffectDB) {
    EffectDB::instance = nullptr;
}

void EffectDB::OnCreate() {
    // A component created later takes the place of an earlier one, and the lookups then read the
    // newer one's fields.
    instance = this;
}

namespace {
// F is a pointer to a SpritePtr member, so one body serves the icon lookups. The shared pointer is
// returned by value, so the caller shares ownership of the sprite.
template <class F>
EffectDB::SpritePtr Read(F field) {
    const EffectDB* db = EffectDB::instance.Get();
    return db ? db->*field : nullptr;
}
}  // namespace

EffectDB::SpritePtr EffectDB::GetAttackDIcon() {
    return Read(&EffectDB::AttackDIcon);
}
EffectDB::SpritePtr EffectDB::GetDefendDIcon() {
    return Read(&EffectDB::DefendDIcon);
}
EffectDB::SpritePtr EffectDB::GetShieldDIcon() {
    return Read(&EffectDB::ShieldDIcon);
}
EffectDB::SpritePtr EffectDB::GetRShieldIcon() {
    return Read(&EffectDB::RShieldIcon);
}
EffectDB::SpritePtr EffectDB::GetTaggedIcon() {
    return Read(&EffectDB::TaggedIcon);
}
EffectDB::SpritePtr EffectDB::GetStunIcon() {
    return Read(&EffectDB::StunIcon);
}
EffectDB::SpritePtr EffectDB::GetDotIcon() {
    return Read(&EffectDB::DotIcon);
}
EffectDB::SpritePtr EffectDB::GetDefendUpIcon() {
    return Read(&EffectDB::DefendUpIcon);
}
EffectDB::SpritePtr EffectDB::GetAttackUpIcon() {
    return Read(&EffectDB::AttackUpIcon);
}

EffectDB::SpritePtr EffectDB::GetIcon(_EffIcon kind) {
    // Stun, for example, goes to GetStunIcon and from there to Read with StunIcon. With no default
    // case, a value outside the listed kinds falls through to the null at the end.
    switch (kind) {
        case _EffIcon::AttackD:
            return GetAttackDIcon();
        case _EffIcon::DefendD:
            return GetDefendDIcon();
        case _EffIcon::ShieldD:
            return GetShieldDIcon();
        case _EffIcon::RShield:
            return GetRShieldIcon();
        case _EffIcon::Tagged:
            return GetTaggedIcon();
        case _EffIcon::Stun:
            return GetStunIcon();
        case _EffIcon::Dot:
            return GetDotIcon();
        case _EffIcon::DefendU:
            return GetDefendUpIcon();
        case _EffIcon::AttackU:
            return GetAttackUpIcon();
    }
    return nullptr;
}

EffectDB::SpritePtr EffectDB::GetDamageUpIcon() {
    return Read(&EffectDB::DamageUpIcon);
}

namespace {
// Without a registered component the caller gets a default-built blueprint, not an error.
engine::Blueprint ReadEff(engine::Blueprint EffectDB::*field) {
    const EffectDB* db = EffectDB::instance.Get();
    return db ? db->*field : engine::Blueprint{};
}
}  // namespace

engine::Blueprint EffectDB::GetAttackDEff() {
    return ReadEff(&EffectDB::AttackD);
}
engine::Blueprint EffectDB::GetDefendDEff() {
    return ReadEff(&EffectDB::DefendD);
}
engine::Blueprint EffectDB::GetShieldDEff() {
    return ReadEff(&EffectDB::ShieldD);
}
engine::Blueprint EffectDB::GetRShieldEff() {
    return ReadEff(&EffectDB::RShield);
}
engine::Blueprint EffectDB::GetTaggedEff() {
    return ReadEff(&EffectDB::Tagged);
}
engine::Blueprint EffectDB::GetStunEff() {
    return ReadEff(&EffectDB::Stun);
}
engine::Blueprint EffectDB::GetDotEff() {
    return ReadEff(&EffectDB::Dot);
}
engine::Blueprint EffectDB::GetDamageUpEff() {
    return ReadEff(&EffectDB::DamageUp);
}

}  // namespace Korvane

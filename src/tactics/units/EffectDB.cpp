#include "tactics/units/EffectDB.h"

#include "platform/Reset.h"

namespace Korvane {

engine::Ref<EffectDB> EffectDB::instance;

KORVANE_REGISTER_RESET(EffectDB) {
    EffectDB::instance = nullptr;
}

void EffectDB::OnCreate() {
    instance = this;
}

namespace {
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

engine::Blueprint EffectDB::GetStunEff() {
    const EffectDB* db = instance.Get();
    return db ? db->Stun : engine::Blueprint{};
}

}  // namespace Korvane

/*
 * Turns an ability type number into its icon. One registry is registered through Init, and the
 * class-wide lookup forwards to it, giving null while there is none. A fixed table maps each
 * number to a member, so icons can be filled in or replaced at any time without touching the
 * table.
 */
#include "core/AbilityDB.h"

#include "platform/Log.h"
#include "platform/Reset.h"

#include <array>

namespace Korvane {

engine::Ref<AbilityDB> AbilityDB::instance;

KORVANE_REGISTER_RESET(AbilityDB) {
    AbilityDB::instance = {};
}

// A later call replaces the earlier registry.
void AbilityDB::Init() {
    instance = this;
}

AbilityDB::SpritePtr AbilityDB::GetIcon(std::int32_t type) {
    const AbilityDB* db = instance.Get();
    return db ? db->_GetIcon(type) : nullptr;
}

AbilityDB::SpritePtr AbilityDB::_GetIcon(std::int32_t type) const {
    using A = AbilityDB;
    // By ability type number; the self-destruct charge shows the EMP charge icon.
    static const std::array<SpritePtr A::*, 40> byType = {
        &A::Reload,       &A::Overwatch,      &A::ForceEngage,      &A::AuxShield,
        &A::Bulwark,      &A::Shockwave,      &A::TargetTag,        &A::ChargeShot,
        &A::DamageBoost,  &A::DrawFire,       &A::HackDefend,       &A::HackWeapon,
        &A::HackProtocol, &A::AidProtocol,    &A::SuppressionField, &A::SystemReboot,
        &A::ShieldUp,     &A::RechargeShield, &A::StasisField,      &A::Overdrive,
        &A::LongShot,     &A::CripplingShot,  &A::CryogenBomb,      &A::IonBomb,
        &A::IonizedShot,  &A::StickyBot,      &A::OverloadShield,   &A::EMRound,
        &A::RapidFire,    &A::AimShot,        &A::ScatterShot,      &A::IncendiaryRound,
        &A::ClusterBomb,  &A::SystemShock,    &A::ChainShot,        &A::FocusFire,
        &A::DroneRepair,  &A::EMPCharge,      &A::SpawnDrone,       &A::SignalLink,
    };
    // The valid range is 0 to 39. An icon left unset within it comes back as null, with no warning
    // and no Default.
    if (type < 0 || type >= static_cast<std::int32_t>(byType.size())) {
        engine::Log::Warning("Ability has no icon  " + std::to_string(type));
        return Default;
    }
    return this->*byType[static_cast<std::size_t>(type)];
}

}  // namespace Korvane

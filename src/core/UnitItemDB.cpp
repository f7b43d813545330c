/*
 * Looks up icons, weapon models and sounds by number in the one registered instance. Small sets go
 * through a switch; module and weapon types go through static tables of member pointers, which
 * name a field without holding an asset, so each lookup reads the instance registered at that
 * moment. Init has to run first: until then, and for numbers out of range, the getters answer null
 * or an empty blueprint.
 */
#include "core/UnitItemDB.h"

#include "platform/Reset.h"

#include <array>

namespace Korvane {

engine::Ref<UnitItemDB> UnitItemDB::instance;

KORVANE_REGISTER_RESET(UnitItemDB) {
    UnitItemDB::instance = {};
}

// Makes this object the one the static getters read; a later call on another object replaces it.
void UnitItemDB::Init() {
    instance = this;
}

// A module or weapon type cast to a plain integer would select this overload and be taken as a
// level from 1 to 3.
UnitItemDB::SpritePtr UnitItemDB::GetIcon(std::int32_t lvl) {
    const UnitItemDB* db = instance.Get();
    if (db == nullptr) return nullptr;
    switch (lvl) {
        case 1:
            return db->level1;
        case 2:
            return db->level2;
        case 3:
            return db->level3;
        default:
            return nullptr;
    }
}

UnitItemDB::SpritePtr UnitItemDB::GetPowerCore(std::int32_t type) {
    const UnitItemDB* db = instance.Get();
    if (db == nullptr) return nullptr;
    // Counts from 0, unlike the levels above, so 0 is a valid type here.
    switch (type) {
        case 0:
            return db->power0;
        case 1:
            return db->power1;
        case 2:
            return db->power2;
        case 3:
            return db->power3;
        default:
            return nullptr;
    }
}

// Indexes a table whose order must follow the module type's values, since position alone links the
// two. Families take one to three entries: 20 and 21 both give AmmoRack, 38 alone gives
// HighVRound. A new type needs its entry at the matching position and a larger array size.
UnitItemDB::SpritePtr UnitItemDB::GetIcon(_UnitModuleType type) {
    using U = UnitItemDB;
    // By module type; all tiers of a family share one icon.
    static const std::array<SpritePtr U::*, 48> byType = {
        &U::Attack,
        &U::Attack,
        &U::Attack,
        &U::Defend,
        &U::Defend,
        &U::Defend,
        &U::Hull,
        &U::Hull,
        &U::Hull,
        &U::Damage,
        &U::Damage,
        &U::Damage,
        &U::Shield,
        &U::Shield,
        &U::Shield,
        &U::Critical,
        &U::Critical,
        &U::Critical,
        &U::AimCorrection,
        &U::AimCorrection,
        &U::AmmoRack,
        &U::AmmoRack,
        &U::ReactiveDefense,
        &U::ReactiveDefense,
        &U::ReactiveDefense,
        &U::EmergencyRepair,
        &U::EmergencyRepair,
        &U::EmergencyRepair,
        &U::PowerSurge,
        &U::PowerSurge,
        &U::SpeedBoost,
        &U::SpeedBoost,
        &U::IonizedRound,
        &U::IonizedRound,
        &U::ArpRound,
        &U::ArpRound,
        &U::EmpRound,
        &U::EmpRound,
        &U::HighVRound,
        &U::DamageControl,
        &U::DamageControl,
        &U::Compensator,
        &U::Compensator,
        &U::AutoTrigger,
        &U::AutoTrigger,
        &U::AutoLoader,
        &U::AutoLoader,
        &U::AutoLoader,
    };
    const UnitItemDB* db = instance.Get();
    if (db == nullptr || type < 0 || type >= static_cast<std::int32_t>(byType.size()))
        return nullptr;
    return db->*byType[static_cast<std::size_t>(type)];
}

// Splits a weapon type in two: the remainder by 9 picks the family here, the quotient picks the
// model in GetModelTemplate. Type 13 gives 13 % 9 = 4, the RailGun fields, and 13 / 9 = 1,
// gaussCannon2. The result points into a static table, so it stays valid without an instance.
const UnitItemDB::WeaponFamilyFields* UnitItemDB::WeaponFamily(_UnitWeaponType type) {
    using U = UnitItemDB;
    // In family order: Beam-Laser, Pulse-Laser, Energy-Blaster, Auto-Cannon, Gauss-Cannon,
    // Scatter-Cannon, Stinger-Missile, Particle-Cannon, Ion-Blaster.
    static const std::array<WeaponFamilyFields, 9> families = {{
        {&U::LaserIcon,
         &U::LaserShootAudio,
         &U::LaserHitAudio,
         {&U::laser1, &U::laser2, &U::laser3}},
        {&U::PulseLaserIcon,
         &U::PulseLaserShootAudio,
         &U::PulseLaserHitAudio,
         {&U::pulseLaser1, &U::pulseLaser2, &U::pulseLaser3}},
        {&U::EMBlasterIcon,
         &U::EMBlasterShootAudio,
         &U::EMBlasterHitAudio,
         {&U::emBlaster1, &U::emBlaster2, &U::emBlaster3}},
        {&U::AutoCannonIcon,
         &U::AutoCannonShootAudio,
         &U::AutoCannonHitAudio,
         {&U::autoCannon1, &U::autoCannon2, &U::autoCannon3}},
        {&U::RailGunIcon,
         &U::RailGunShootAudio,
         &U::RailGunHitAudio,
         {&U::gaussCannon1, &U::gaussCannon2, &U::gaussCannon3}},
        {&U::ScatterCannonIcon,
         &U::ScatterCannonShootAudio,
         &U::ScatterCannonHitAudio,
         {&U::scatterCannon1, &U::scatterCannon2, &U::scatterCannon3}},
        {&U::MissileIcon,
         &U::MissileShootAudio,
         &U::MissileHitAudio,
         {&U::missile1, &U::missile2, &U::missile3}},
        {&U::ArtilleryIcon,
         &U::ArtilleryShootAudio,
         &U::ArtilleryHitAudio,
         {&U::artillery1, &U::artillery2, &U::artillery3}},
        {&U::IonBlasterIcon,
         &U::IonBlasterShootAudio,
         &U::IonBlasterHitAudio,
         {&U::ionBlaster1, &U::ionBlaster2, &U::ionBlaster3}},
    }};
    // Negatives must go before the remainder, which could be negative too and turn into a huge
    // index when cast.
    if (type < 0 || type >= 27) return nullptr;
    return &families[static_cast<std::size_t>(type % 9)];
}

// The tiers of a family share its icon: types 4, 13 and 22 all give RailGunIcon.
UnitItemDB::SpritePtr UnitItemDB::GetIcon(_UnitWeaponType type) {
    const UnitItemDB* db = instance.Get();
    const WeaponFamilyFields* family = WeaponFamily(type);
    if (db == nullptr || family == nullptr) return nullptr;
    return db->*(family->icon);
}

engine::Blueprint UnitItemDB::GetModelTemplate(_UnitWeaponType type) {
    const UnitItemDB* db = instance.Get();
    const WeaponFamilyFields* family = WeaponFamily(type);
    if (db == nullptr || family == nullptr) return {};
    // The null check on family also bounds this index: types 0 to 26 give 0, 1 or 2.
    return db->*(family->models[type / 9]);
}

// Depends on the family alone, so the three tiers of a weapon sound alike; the hit sound is found
// the same way.
UnitItemDB::ClipPtr UnitItemDB::GetWeaponShootSound(_UnitWeaponType type) {
    const UnitItemDB* db = instance.Get();
    const WeaponFamilyFields* family = WeaponFamily(type);
    if (db == nullptr || family == nullptr) return nullptr;
    return db->*(family->shoot);
}

UnitItemDB::ClipPtr UnitItemDB::GetWeaponHitSound(_UnitWeaponType type) {
    const UnitItemDB* db = instance.Get();
    const WeaponFamilyFields* family = WeaponFamily(type);
    if (db == nullptr || family == nullptr) return nullptr;
    return db->*(family->hit);
}

}  // namespace Korvane

#pragma once

#include "core/_UnitModuleType.h"
#include "core/_UnitWeaponType.h"

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Ref.h"

#include <cstdint>
#include <memory>

namespace engine {
class AudioClip;
class Sprite;
}  // namespace engine

namespace Korvane {

// The pictures, weapon models and weapon sounds of company items, placed in the game scene and
// filled with the scene's asset data. Everyone else reaches the registered one through the
// class-wide lookups, which answer none before a registry registers, after it is destroyed, and
// for an argument outside the tables.
class UnitItemDB : public engine::Component {
public:
    using SpritePtr = std::shared_ptr<engine::Sprite>;
    using ClipPtr = std::shared_ptr<engine::AudioClip>;

    // Registers this registry as the one; a later call replaces the earlier one.
    void Init();

    // Tier badge of tier 1 to 3.
    static SpritePtr GetIcon(std::int32_t lvl);
    // Power-core picture of state 0 to 3.
    static SpritePtr GetPowerCore(std::int32_t type);
    // Family icon of a module type or of a weapon type.
    static SpritePtr GetIcon(_UnitModuleType type);
    static SpritePtr GetIcon(_UnitWeaponType type);
    // The 3D model of a weapon type (empty when none).
    static engine::Blueprint GetModelTemplate(_UnitWeaponType type);
    // The family's shoot and hit sounds of a weapon type.
    static ClipPtr GetWeaponShootSound(_UnitWeaponType type);
    static ClipPtr GetWeaponHitSound(_UnitWeaponType type);

    static engine::Ref<UnitItemDB> instance;

    // Tier badges and power-core pictures.
    SpritePtr level1, level2, level3;
    SpritePtr power0, power1, power2, power3;

    // Module family icons.
    SpritePtr Hull, Shield, Attack, Defend, Critical, Damage, AimCorrection, AmmoRack,
        ReactiveDefense, EmergencyRepair, PowerSurge, SpeedBoost, IonizedRound, ArpRound, EmpRound,
        HighVRound, DamageControl, Compensator, AutoTrigger, AutoLoader;

    // Weapon family icons.
    SpritePtr AutoCannonIcon, RailGunIcon, ScatterCannonIcon, LaserIcon, PulseLaserIcon,
        EMBlasterIcon, MissileIcon, ArtilleryIcon, IonBlasterIcon;

    // Weapon models, one per family and tier.
    engine::Blueprint autoCannon1, autoCannon2, autoCannon3;
    engine::Blueprint gaussCannon1, gaussCannon2, gaussCannon3;
    engine::Blueprint scatterCannon1, scatterCannon2, scatterCannon3;
    engine::Blueprint laser1, laser2, laser3;
    engine::Blueprint pulseLaser1, pulseLaser2, pulseLaser3;
    engine::Blueprint emBlaster1, emBlaster2, emBlaster3;
    engine::Blueprint missile1, missile2, missile3;
    engine::Blueprint artillery1, artillery2, artillery3;
    engine::Blueprint ionBlaster1, ionBlaster2, ionBlaster3;

    // Weapon family sounds.
    ClipPtr AutoCannonShootAudio, RailGunShootAudio, ScatterCannonShootAudio, LaserShootAudio,
        PulseLaserShootAudio, EMBlasterShootAudio, MissileShootAudio, ArtilleryShootAudio,
        IonBlasterShootAudio;
    ClipPtr AutoCannonHitAudio, RailGunHitAudio, ScatterCannonHitAudio, LaserHitAudio,
        PulseLaserHitAudio, EMBlasterHitAudio, MissileHitAudio, ArtilleryHitAudio,
        IonBlasterHitAudio;

private:
    // The registry's entries of one weapon family (type modulo 9).
    struct WeaponFamilyFields {
        SpritePtr UnitItemDB::*icon;
        ClipPtr UnitItemDB::*shoot;
        ClipPtr UnitItemDB::*hit;
        engine::Blueprint UnitItemDB::*models[3];
    };
    static const WeaponFamilyFields* WeaponFamily(_UnitWeaponType type);
};

}  // namespace Korvane

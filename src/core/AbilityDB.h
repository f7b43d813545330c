#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

#include <cstdint>
#include <memory>

namespace engine {
class Sprite;
}

namespace Korvane {

// One icon per ability type, placed in the scene and filled with its data. The class-wide
// lookup answers none while no registry is registered or once it is destroyed.
class AbilityDB : public engine::Component {
public:
    using SpritePtr = std::shared_ptr<engine::Sprite>;

    // Registers this registry as the one.
    void Init();

    // The icon of an ability type (_AbilityType); Default, with a warning, for a value outside
    // the types.
    static SpritePtr GetIcon(std::int32_t type);
    SpritePtr _GetIcon(std::int32_t type) const;

    static engine::Ref<AbilityDB> instance;

    SpritePtr Default, Reload, Overwatch, ForceEngage, AuxShield, Bulwark, Shockwave, TargetTag,
        ChargeShot, DamageBoost, DrawFire, HackProtocol, AidProtocol, HackDefend, HackWeapon,
        SuppressionField, SystemReboot, ShieldUp, RechargeShield, StasisField, Overdrive, LongShot,
        CripplingShot, CryogenBomb, IonBomb, IonizedShot, StickyBot, OverloadShield, EMRound,
        RapidFire, AimShot, ScatterShot, IncendiaryRound, ClusterBomb, SystemShock, ChainShot,
        FocusFire, DroneRepair, EMPCharge, SpawnDrone, SignalLink;
    // Icons the scene may fill that no ability type uses.
    SpritePtr AllIn, RemoteReboot, Repair, HomingBeam, ScatterBomb, FieldRepair, RepairBot,
        StasisBomb, SwarmBot, Distrupt, Suppression;
};

}  // namespace Korvane

#pragma once

#include "tactics/units/_AbilityType.h"

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Ref.h"

namespace Korvane {

class ShootObject;

// The battle scene's ability visuals, per ability type: the effect object shown when the
// ability is used, the one shown where it strikes, and for seven types a shot of their own.
// Types without a visual of their own, and named fields left empty, get TestEffect with a
// warning in the log; the types that show nothing at all answer none silently.
class AbilityEffectDB : public engine::Component {
public:
    static engine::Ref<AbilityEffectDB> instance;

    // The effect object shown when an ability of the type is used.
    static engine::Blueprint GetEffObj(_AbilityType type);
    // The effect object shown where an ability of the type strikes.
    static engine::Blueprint GetHitEffObj(_AbilityType type);
    // The type's own shot template (the weapon's shot is fired when none); a type without
    // one of its own logs a warning and answers none.
    static engine::Blueprint GetAbilitySO(_AbilityType type);

    void OnCreate() override;

    engine::Blueprint TestEffect;  // the stand-in

    // Effect objects.
    engine::Blueprint Reload, Overwatch, AuxShield, Bulwark, Shockwave, TargetTag, ChargeShot,
        DamageBoost, DrawFire, HackDefend, HackWeapon, SuppressionField, SystemReboot, ShieldUp,
        RechargeShield, StasisField, Overdrive, LongShot, CryogenBomb, IonBomb, IonizedShot,
        StickyBot, OverloadShield, EMRound, RapidFire, AimShot, ScatterShot, IncendiaryRound,
        ClusterBomb, SystemShock, EMPCharge, SpawnDrone, SignalLink;

    // Hit effect objects. IncendiaryRoundHit and SystemShockHit are kept with the scene but
    // never handed out.
    engine::Blueprint ShockwaveHit, TargetTagHit, HackDefendHit, HackWeaponHit, SystemRebootHit,
        ShieldUpHit, RechargeShieldHit, StasisFieldHit, OverdriveHit, CryogenBombHit, IonBombHit,
        IonizedShotHit, StickyBotHit, OverloadShieldHit, EMRoundHit, IncendiaryRoundHit,
        ClusterBombHit, SystemShockHit, EMPChargeHit, SignalLinkHit;

    // Shot templates (objects carrying a ShootObject).
    engine::Blueprint SO_SystemShock, SO_IncendiaryRound, SO_CryogenBomb, SO_IonBomb, SO_StickyBot,
        SO_ScatterShot, SO_ClusterBomb;
};

}  // namespace Korvane

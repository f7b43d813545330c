#include "tactics/units/AbilityEffectDB.h"

#include "platform/Log.h"
#include "platform/Reset.h"

#include <string>

namespace Korvane {

engine::Ref<AbilityEffectDB> AbilityEffectDB::instance;

// Clearing the reference returns the lookups to their empty answers until another component
// registers itself.
KORVANE_REGISTER_RESET(AbilityEffectDB) {
    AbilityEffectDB::instance = nullptr;
}

namespace {

using Field = engine::Blueprint AbilityEffectDB::*;

// What a lookup answers for a type: a field, the stand-in, or nothing at all.
struct Pick {
    enum Kind { None, Fallback, Named } kind;
    // Read only for the Named kind, so None and Fallback can leave it null.
    Field field = nullptr;
};
constexpr Pick kNone{Pick::None};
constexpr Pick kFallback{Pick::Fallback};
// Keeps a pointer to the member, not a blueprint, so a pick can be a constant and the field is
// read from whichever instance is registered at lookup time.
constexpr Pick F(Field f) {
    return {Pick::Named, f};
}

using DB = AbilityEffectDB;

Pick EffectPick(_AbilityType type) {
    switch (type) {
        case Reload:
            return F(&DB::Reload);
        case Overwatch:
            return F(&DB::Overwatch);
        case AuxShield:
            return F(&DB::AuxShield);
        case Bulwark:
            return F(&DB::Bulwark);
        case Shockwave:
            return F(&DB::Shockwave);
        case TargetTag:
            return F(&DB::TargetTag);
        case ChargeShot:
            return F(&DB::ChargeShot);
        case DamageBoost:
            return F(&DB::DamageBoost);
        case DrawFire:
            return F(&DB::DrawFire);
        case HackDefend:
            return F(&DB::HackDefend);
        case HackWeapon:
            return F(&DB::HackWeapon);
        case SuppressionField:
            return F(&DB::SuppressionField);
        case SystemReboot:
            return F(&DB::SystemReboot);
        case ShieldUp:
            return F(&DB::ShieldUp);
        case RechargeShield:
            return F(&DB::RechargeShield);
        case StasisField:
            return F(&DB::StasisField);
        case Overdrive:
            return F(&DB::Overdrive);
        case LongShot:
            return F(&DB::LongShot);
        case CryogenBomb:
            return F(&DB::CryogenBomb);
        case IonBomb:
            return F(&DB::IonBomb);
        case IonizedShot:
            return F(&DB::IonizedShot);
        case StickyBot:
            return F(&DB::StickyBot);
        case OverloadShield:
            return F(&DB::OverloadShield);
        case EMRound:
            return F(&DB::EMRound);
        case RapidFire:
            return F(&DB::RapidFire);
        case AimShot:
            return F(&DB::AimShot);
        case ScatterShot:
            return F(&DB::ScatterShot);
        case IncendiaryRound:
            return F(&DB::IncendiaryRound);
        case ClusterBomb:
            return F(&DB::ClusterBomb);
        case SystemShock:
            return F(&DB::SystemShock);
        // This type is served by the EMPCharge fields, here and in HitPick, as there is no field
        // under its own name.
        case SelfDestruct:
            return F(&DB::EMPCharge);
        case SpawnDrone:
            return F(&DB::SpawnDrone);
        case SignalLink:
            return F(&DB::SignalLink);
        default:
            return kFallback;
    }
}

// Unlike EffectPick, it separates types that show nothing on a strike from types nobody has
// listed. Only the second group reaches the fallback and its warning.
Pick HitPick(_AbilityType type) {
    switch (type) {
        case ForceEngage:
        case CripplingShot:
        case AimShot:
        case ScatterShot:
        // IncendiaryRound and SystemShock stay silent here although hit fields for them exist;
        // moving them to a Named pick would start showing those.
        case IncendiaryRound:
        case SystemShock:
            return kNone;
        case Shockwave:
            return F(&DB::ShockwaveHit);
        case TargetTag:
            return F(&DB::TargetTagHit);
        case HackDefend:
            return F(&DB::HackDefendHit);
        case HackWeapon:
            return F(&DB::HackWeaponHit);
        case SystemReboot:
            return F(&DB::SystemRebootHit);
        case ShieldUp:
            return F(&DB::ShieldUpHit);
        case RechargeShield:
            return F(&DB::RechargeShieldHit);
        case StasisField:
            return F(&DB::StasisFieldHit);
        case Overdrive:
            return F(&DB::OverdriveHit);
        case CryogenBomb:
            return F(&DB::CryogenBombHit);
        case IonBomb:
            return F(&DB::IonBombHit);
        case IonizedShot:
            return F(&DB::IonizedShotHit);
        case StickyBot:
            return F(&DB::StickyBotHit);
        case OverloadShield:
            return F(&DB::OverloadShieldHit);
        case EMRound:
            return F(&DB::EMRoundHit);
        case ClusterBomb:
            return F(&DB::ClusterBombHit);
        case SelfDestruct:
            return F(&DB::EMPChargeHit);
        case SignalLink:
            return F(&DB::SignalLinkHit);
        default:
            return kFallback;
    }
}

// Settles a pick in a fixed order: no instance or a None pick answers empty without a word, a
// filled field is returned as it is, and the rest is logged. The text in what completes the
// warning, so the log tells a missing effect from a missing hit effect.
engine::Blueprint Answer(const Pick& pick, _AbilityType type, const char* what) {
    const AbilityEffectDB* db = AbilityEffectDB::instance.Get();
    if (!db || pick.kind == Pick::None) return {};
    // A Named pick whose field was left empty in the scene fails this test and is treated just
    // like a Fallback.
    if (pick.kind == Pick::Named && db->*pick.field) return db->*pick.field;
    engine::Log::Warning("Ability (" + AbilityTypeName(type) + ") has no " + what +
                         ", return a the test dummy object instead");
    return db->TestEffect;
}

}  // namespace

void AbilityEffectDB::OnCreate() {
    instance = this;
}

engine::Blueprint AbilityEffectDB::GetEffObj(_AbilityType type) {
    return Answer(EffectPick(type), type, "effect obj");
}

engine::Blueprint AbilityEffectDB::GetHitEffObj(_AbilityType type) {
    return Answer(HitPick(type), type, "hit effect obj");
}

// A listed type returns its field even when that is empty, with no warning; only an unlisted type
// is logged. Callers must therefore be ready for an empty answer in both cases.
engine::Blueprint AbilityEffectDB::GetAbilitySO(_AbilityType type) {
    const AbilityEffectDB* db = instance.Get();
    if (!db) return {};
    switch (type) {
        case _AbilityType::SystemShock:
            return db->SO_SystemShock;
        case _AbilityType::IncendiaryRound:
            return db->SO_IncendiaryRound;
        case _AbilityType::CryogenBomb:
            return db->SO_CryogenBomb;
        case _AbilityType::IonBomb:
            return db->SO_IonBomb;
        case _AbilityType::StickyBot:
            return db->SO_StickyBot;
        case _AbilityType::ScatterShot:
            return db->SO_ScatterShot;
        case _AbilityType::ClusterBomb:
            return db->SO_ClusterBomb;
        default:
            engine::Log::Warning(
                "Trying to get custom shootobject for ability with unspecified so");
            return {};
    }
}

}  // namespace Korvane

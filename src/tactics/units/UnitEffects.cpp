// Unit: carried status effects, their aggregate and visuals, special-attack flags, abilities.
#include "tactics/units/Unit.h"

#include "tactics/battle/FactionManager.h"
#include "tactics/battle/GameControl.h"
#include "tactics/battle/TurnControl.h"
#include "tactics/grid/Tile.h"
#include "tactics/units/AbilityEffectDB.h"
#include "tactics/units/AbilityManager.h"
#include "tactics/units/AttackInstance.h"
#include "tactics/units/EffectDB.h"
#include "tactics/units/KVAbility.h"

#include <algorithm>
#include <cstdint>

namespace Korvane {

namespace {

// Every applied effect gets a number of its own, so that the walks below find each one again
// however an end callback has changed the list meanwhile.
std::uint64_t nextEffectSerial = 0;

// Adds one effect to the aggregate: numbers are summed and flags are ORed, so attack modifiers of
// +2 and -1 give +1, while a flag stays on as long as one carrier remains. A new field of KVEffect
// has no part in activeKVEffect until it is added here.
void Fold(KVEffect& agg, const KVEffect& e) {
    agg.HPGain += e.HPGain;
    agg.SHGain += e.SHGain;
    agg.attackModifier += e.attackModifier;
    agg.defendModifier += e.defendModifier;
    agg.dmgMultiplier += e.dmgMultiplier;
    agg.dmgModifier += e.dmgModifier;
    agg.dmgSHMultiplier += e.dmgSHMultiplier;
    agg.dmgSHModifier += e.dmgSHModifier;
    agg.critModifier += e.critModifier;
    agg.critAModifier += e.critAModifier;
    agg.initiativeModifier += e.initiativeModifier;
    agg.moveRModifier += e.moveRModifier;
    agg.attackRModifier += e.attackRModifier;
    for (bool KVEffect::*flag :
         {&KVEffect::disableShield,  &KVEffect::stun,          &KVEffect::immuneToCrit,
          &KVEffect::tagged,         &KVEffect::hacked,        &KVEffect::aid,
          &KVEffect::hackDefend,     &KVEffect::hackAttack,    &KVEffect::systemShocked,
          &KVEffect::rechargeShield, &KVEffect::signalLink,    &KVEffect::counterAttack,
          &KVEffect::crippled,       &KVEffect::bulwark,       &KVEffect::drawFire,
          &KVEffect::overdrive,      &KVEffect::suppression,   &KVEffect::forceEngage,
          &KVEffect::chargeShot,     &KVEffect::damageBoost,   &KVEffect::longShot,
          &KVEffect::cripplingShot,  &KVEffect::ionizedShot,   &KVEffect::emRound,
          &KVEffect::rapidFire,      &KVEffect::chainShot,     &KVEffect::focusFire,
          &KVEffect::aimShot,        &KVEffect::scatterShot,   &KVEffect::incendiaryRound,
          &KVEffect::systemShock,    &KVEffect::aimCorrection, &KVEffect::tacticalAwareness,
          &KVEffect::failSafe})
        agg.*flag = agg.*flag || e.*flag;
    // An id cannot be summed: the last effect in the list with a non-negative id wins, and a
    // negative one means no target.
    if (e.forceEngageID >= 0) agg.forceEngageID = e.forceEngageID;
}

}  // namespace

// ---- Applying and folding -------------------------------------------------------------------

void Unit::ApplyEffect(KVEffect eff) {
    // The start callback runs before the effect is in the list, so it still sees the aggregate
    // without it. Effects that it applies itself are numbered and listed ahead of this one.
    if (eff.startCallback) eff.startCallback(*this);
    eff.SetupEnchanceAttackFlag();
    eff.serial = ++nextEffectSerial;
    kvEffectList.push_back(std::move(eff));
    UpdateActiveEffect();
}

// Rebuilds the aggregate from the whole list instead of subtracting what ended, because another
// effect may still hold the same flag. Code that adds to or erases from kvEffectList must call
// this afterwards, or activeKVEffect keeps the old sums.
void Unit::UpdateActiveEffect() {
    const KVEffect old = activeKVEffect;
    activeKVEffect = KVEffect();
    for (const KVEffect& e : kvEffectList) Fold(activeKVEffect, e);
    const KVEffect& now = activeKVEffect;

    // The selected unit's reachable and attackable tiles follow its ranges.
    if (GameControl::GetSelectedUnit() == this &&
        (old.moveRModifier != now.moveRModifier || old.attackRModifier != now.attackRModifier))
        GameControl::ReselectUnit();

    // Each visual handle is replaced by the returned one: the same object while the flag is
    // unchanged, a new one when it comes on, an empty one when it goes off.
    stunEffectObj = CheckSpawnEffectObj(old.stun, now.stun, EffectDB::GetStunEff(), stunEffectObj);
    taggedEffectObj = CheckSpawnEffectObj(old.tagged, now.tagged,
                                          AbilityEffectDB::GetHitEffObj(_AbilityType::TargetTag),
                                          taggedEffectObj);
    bulwarkEffectObj =
        CheckSpawnEffectObj(old.bulwark, now.bulwark,
                            AbilityEffectDB::GetEffObj(_AbilityType::Bulwark), bulwarkEffectObj);
    drawFireEffectObj =
        CheckSpawnEffectObj(old.drawFire, now.drawFire,
                            AbilityEffectDB::GetEffObj(_AbilityType::DrawFire), drawFireEffectObj);
    overdriveEffectObj = CheckSpawnEffectObj(old.overdrive, now.overdrive,
                                             AbilityEffectDB::GetEffObj(_AbilityType::Overdrive),
                                             overdriveEffectObj);
    suppressionEffectObj = CheckSpawnEffectObj(
        old.suppression, now.suppression,
        AbilityEffectDB::GetEffObj(_AbilityType::SuppressionField), suppressionEffectObj);
}

// Acts only on a change from flag1 to flag2. A second stun on a stunned unit gives true and true,
// so no second object appears, and the object goes when the last stun ends.
Unit::ObjectRef Unit::CheckSpawnEffectObj(bool flag1, bool flag2, const engine::Blueprint& sObj,
                                          const ObjectRef& dObj) {
    if (flag1 == flag2) return dObj;
    if (flag2) {
        if (!sObj) return {};
        const Tile* t = tile.Get();
        const glm::vec3 at = t ? t->GetPos() : GetTransform().Position();
        return &engine::Object::Instantiate(sObj, at, glm::quat(1, 0, 0, 0), &GetTransform());
    }
    if (engine::Object* o = dObj.Get()) engine::Object::Destroy(o);
    return {};
}

// ---- Ticking and removal walks --------------------------------------------------------------

void Unit::IterateEffect() {
    // The walk follows a snapshot of serials, since an end callback may change the list and
    // invalidate iterators. With effects 4, 5 and 6, if the end of 4 removes 5, the search for 5
    // fails and the walk goes on to 6. An effect added meanwhile is not ticked in this walk.
    std::vector<std::uint64_t> order;
    for (const KVEffect& e : kvEffectList) order.push_back(e.serial);
    bool removed = false;
    for (const std::uint64_t serial : order) {
        const auto it = std::find_if(kvEffectList.begin(), kvEffectList.end(),
                                     [serial](const KVEffect& e) { return e.serial == serial; });
        if (it == kvEffectList.end() || !it->Iterate()) continue;
        // Copied out first, because erase destroys the effect that holds the callback. It runs
        // with the effect off the list but, unless something rebuilds the aggregate in between,
        // still counted in activeKVEffect.
        const KVEffect::Callback end = it->endCallback;
        kvEffectList.erase(it);
        removed = true;
        if (end) end(*this);
    }
    if (removed) UpdateActiveEffect();
}

// The same walk as IterateEffect with a test in place of the tick. A matching effect goes whole,
// with its modifiers and other flags, and its end callback runs; the aggregate is rebuilt once at
// the end.
void Unit::RemoveEffects(const std::function<bool(const KVEffect&)>& test) {
    std::vector<std::uint64_t> order;
    for (const KVEffect& e : kvEffectList) order.push_back(e.serial);
    bool removed = false;
    for (const std::uint64_t serial : order) {
        const auto it = std::find_if(kvEffectList.begin(), kvEffectList.end(),
                                     [serial](const KVEffect& e) { return e.serial == serial; });
        if (it == kvEffectList.end() || !test(*it)) continue;
        const KVEffect::Callback end = it->endCallback;
        kvEffectList.erase(it);
        removed = true;
        if (end) end(*this);
    }
    if (removed) UpdateActiveEffect();
}

void Unit::Reboot() {
    // Read before the removal, whose rebuild can clear these flags.
    const bool hadMarker = activeKVEffect.failSafe || activeKVEffect.tacticalAwareness;
    RemoveEffects([](const KVEffect& e) { return e.dispelable; });
    if (!hadMarker) return;
    // Fail Safe and Tactical Awareness are dispelable too; they come back at once when the
    // shield is still empty or the unit still stands next to an obstacle.
    failSafeBonus = activeKVEffect.failSafe;
    // failSafeBonus now agrees with the aggregate; were it still true after the effect was
    // dispelled, CheckFailSafe would not grant the bonus again.
    CheckFailSafe();
    CheckTactialAwarenessBonus();
}

void Unit::ClearSpecialAttackFlag() {
    // isEnchanceAttack is not folded into the aggregate, so it has to be read from the effects
    // themselves.
    RemoveEffects([](const KVEffect& e) { return e.isEnchanceAttack; });
}

void Unit::CheckRemoveSuppression() {
    RemoveEffects([](const KVEffect& e) { return e.suppression; });
}

void Unit::ClearAimCorrectionEffect() {
    RemoveEffects([](const KVEffect& e) { return e.aimCorrection; });
}

// Grants or removes a defend bonus for a player unit, depending on whether a neighbouring tile is
// not walkable. Repeated calls do not stack it, since nothing happens while the wanted state
// equals the aggregate flag. Without a tile the bonus is not wanted.
void Unit::CheckTactialAwarenessBonus() {
    const std::int32_t n = AttackInstance::crewBonusTacticalAwareness;
    if (isAIUnit || n < 1) return;
    bool wanted = false;
    if (const Tile* t = tile.Get())
        for (const Tile* nb : t->GetNeighbourList(false))
            if (nb && !nb->walkable) wanted = true;
    if (wanted == activeKVEffect.tacticalAwareness) return;
    if (activeKVEffect.tacticalAwareness) {
        const auto it = std::find_if(kvEffectList.begin(), kvEffectList.end(),
                                     [](const KVEffect& e) { return e.tacticalAwareness; });
        // Erased directly and not through RemoveEffects, so no end callback runs and the rebuild
        // has to be called by hand.
        if (it != kvEffectList.end()) kvEffectList.erase(it);
        UpdateActiveEffect();
        return;
    }
    KVEffect eff("Tactical Awareness", "Defend is increased by " + std::to_string(n),
                 _EffIcon::DefendU, 99, true);
    eff.tacticalAwareness = true;
    eff.defendModifier = static_cast<float>(n);
    ApplyEffect(eff);
}

// ---- Flags ----------------------------------------------------------------------------------

Unit* Unit::GetForceEngageTarget() const {
    if (activeKVEffect.forceEngageID < 0) return nullptr;
    return FactionManager::GetUnitWithInstanceID(activeKVEffect.forceEngageID);
}

// The first flag set decides, in this order. With chargeShot and aimShot both set, the text is
// that of ChargeShot, and forceEngage outranks them all.
std::string Unit::GetAttackDesp() const {
    const KVEffect& a = activeKVEffect;
    if (a.forceEngage) return "ATTACK";
    if (a.chargeShot) return KVAbility::GetAttackDesp(_AbilityType::ChargeShot);
    if (a.damageBoost) return KVAbility::GetAttackDesp(_AbilityType::DamageBoost);
    if (a.longShot) return KVAbility::GetAttackDesp(_AbilityType::LongShot);
    if (a.cripplingShot) return KVAbility::GetAttackDesp(_AbilityType::CripplingShot);
    if (a.ionizedShot) return KVAbility::GetAttackDesp(_AbilityType::IonizedShot);
    if (a.emRound) return KVAbility::GetAttackDesp(_AbilityType::EMRound);
    if (a.chainShot) return KVAbility::GetAttackDesp(_AbilityType::ChainShot);
    if (a.focusFire) return KVAbility::GetAttackDesp(_AbilityType::FocusFire);
    if (a.aimShot) return KVAbility::GetAttackDesp(_AbilityType::AimShot);
    if (a.scatterShot) return KVAbility::GetAttackDesp(_AbilityType::ScatterShot);
    if (a.incendiaryRound) return KVAbility::GetAttackDesp(_AbilityType::IncendiaryRound);
    if (a.systemShock) return KVAbility::GetAttackDesp(_AbilityType::SystemShock);
    return "ATTACK";
}

// ---- Abilities ------------------------------------------------------------------------------

KVAbility* Unit::GetKVAbility(std::int32_t idx) const {
    if (idx < 0 || idx >= static_cast<std::int32_t>(kvAbilityList.size())) return nullptr;
    return kvAbilityList[static_cast<std::size_t>(idx)].get();
}

// Starts the use of an ability and returns an empty text, or the reason why it is refused. A
// target mode left open by an earlier selection ends first, even when this selection then fails.
std::string Unit::SelectKVAbility(std::int32_t idx) {
    AbilityManager::ExitAbilityTargetMode();
    KVAbility* ab = GetKVAbility(idx);
    if (!ab) return "Invalid target";
    std::string text = ab->IsAvailable();
    if (!text.empty()) return text;
    // A range below 1 needs no aiming, so the ability is activated on the unit's own tile at once.
    if (ab->range < 1) {
        ActivateKVAbility(tile.Get(), idx);
    } else {
        // The callbacks are handed over for later use, so they hold a Ref and look the unit up
        // when they run. If it yields null, activation does nothing and the check answers "Invalid
        // target".
        const engine::Ref<Unit> self = this;
        AbilityManager::ActivateTargetMode(
            tile.Get(), ab, idx,
            [self](Tile* t, std::int32_t i) {
                if (Unit* u = self.Get()) u->ActivateKVAbility(t, i);
            },
            nullptr,
            [self](Tile* t, std::int32_t i) {
                Unit* u = self.Get();
                return u ? u->KVAbilityTargetCheck(t, i) : std::string("Invalid target");
            });
    }
    return {};
}

void Unit::ActivateKVAbility(Tile* targetTile, std::int32_t index) {
    if (!TurnControl::ClearToProceed() || !targetTile) return;
    if (KVAbility* ab = GetKVAbility(index)) ab->Activate(targetTile);
}

std::string Unit::KVAbilityTargetCheck(Tile* targetTile, std::int32_t index) {
    KVAbility* ab = GetKVAbility(index);
    if (!ab) return "Invalid target";
    // An empty text means that the tile is allowed; an ability without a check of its own allows
    // any tile.
    return ab->targetAvailabilityCheck ? ab->targetAvailabilityCheck(targetTile) : std::string();
}

void Unit::AttackWithAbilityCallback(AttackPtr attInst) {
    if (attackWithAbilityIdx < 0) return;
    KVAbility* ab = GetKVAbility(attackWithAbilityIdx);
    // Reset before the callback runs: the index marks one pending ability attack, so it is
    // answered once, and an index that the callback sets for a follow-up is not wiped.
    attackWithAbilityIdx = -1;
    if (ab && ab->attackCallback) ab->attackCallback(std::move(attInst));
}

}  // namespace Korvane

/*
 * Resolves one attack between two units, from its odds to its damage. Normal attacks work out roll
 * ranges, critical chance and hit chance in CalculateRoll, and Hit later draws the actual rolls;
 * the Direct factories fill in fixed damage instead. HitRoll settles hit, critical, damage and
 * destruction in that order, then updates the miss compensation and tells the source unit. Crew
 * bonuses and miss compensation are class-wide, so one attack influences those that follow.
 */
#include "tactics/units/AttackInstance.h"

#include "core/KVCrewManager.h"
#include "core/KVMath.h"
#include "core/MainControl.h"
#include "core/RscControl.h"
#include "core/UnitItemDB.h"
#include "tactics/battle/FactionManager.h"
#include "tactics/grid/GridManager.h"
#include "tactics/units/KVAbilityManager.h"
#include "tactics/units/KVEffect.h"
#include "tactics/units/Unit.h"

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Reset.h"

#include <algorithm>
#include <cmath>

namespace Korvane {

// The crew values are a snapshot taken by SetupCrewBonus; a later change in the crew has no effect
// until that runs again.
float AttackInstance::crewBonusAttack = 0.0f;
float AttackInstance::crewBonusDefend = 0.0f;
float AttackInstance::crewBonusCrit = 0.0f;
std::int32_t AttackInstance::crewBonusTacticalAwareness = 0;
bool AttackInstance::hasVictoryRush = false;
std::int32_t AttackInstance::failSafeBonus = 0;
std::int32_t AttackInstance::safetyFirstBonus = 0;
// One bank for each side, raised by misses and added to the attack roll of the side's next attacks
// until one hits.
float AttackInstance::playerHiddenAttack = 0.0f;
float AttackInstance::AIHiddenAttack = 0.0f;
bool AttackInstance::guaranteeHit = false;

// These values belong to no single attack, so a new static needs its starting value repeated here.
KORVANE_REGISTER_RESET(AttackInstance) {
    AttackInstance::crewBonusAttack = 0.0f;
    AttackInstance::crewBonusDefend = 0.0f;
    AttackInstance::crewBonusCrit = 0.0f;
    AttackInstance::crewBonusTacticalAwareness = 0;
    AttackInstance::hasVictoryRush = false;
    AttackInstance::failSafeBonus = 0;
    AttackInstance::safetyFirstBonus = 0;
    AttackInstance::playerHiddenAttack = 0.0f;
    AttackInstance::AIHiddenAttack = 0.0f;
    AttackInstance::guaranteeHit = false;
}

namespace {

std::int32_t R(float x) {
    return KVMath::RoundHalfEven(x);
}

std::int32_t HexDistance(const Unit& a, const Unit& b) {
    return GridManager::GetDistance(a.tile.Get(), b.tile.Get(), false);
}

// The most hull damage a hostile deals per hit while the campaign is young.
float AIHullCap(std::int32_t won) {
    if (won <= 2) return 2.0f;
    if (won <= 4) return 3.0f;
    if (won <= 8) return 4.0f;
    if (won <= 13) return 5.0f;
    return INFINITY;
}

}  // namespace

// Only links the units. The roll ranges are filled by CalculateRoll, so an attack built directly
// needs that call before Hit.
AttackInstance::AttackInstance(Unit* source, Unit* target, bool ability)
    : srcUnit(source), tgtUnit(target), isAbility(ability), useAbilityCallback(true) {}

AttackInstance::Ptr AttackInstance::Normal(Unit* source, Unit* target, bool isOverwatch) {
    auto att = std::make_shared<AttackInstance>(source, target, false);
    // Must be set before CalculateRoll, which reads it for the critical chance and runs only once.
    att->isOverwatch = isOverwatch;
    att->CalculateRoll();
    return att;
}

AttackInstance::Ptr AttackInstance::Direct(Unit* source, Unit* target, float damage) {
    auto att = std::make_shared<AttackInstance>(source, target, true);
    const auto whole = [](float v) { return static_cast<std::int32_t>(std::trunc(v)); };
    if (target && target->SH > 0.0f) {
        if (damage < target->SH) {
            att->damageSH = whole(damage);
        } else {
            att->damageSH = whole(target->SH);
            att->damageHP = whole(damage) - whole(target->SH);
        }
    } else {
        att->damageHP = whole(damage);
    }
    att->hitChance = 0.85f;
    return att;
}

// Takes the split as given, without comparing it with the target's shield.
AttackInstance::Ptr AttackInstance::Direct(Unit* source, Unit* target, std::int32_t dmgSH,
                                           std::int32_t dmgHP) {
    auto att = std::make_shared<AttackInstance>(source, target, true);
    att->damageSH = dmgSH;
    att->damageHP = dmgHP;
    att->hitChance = 0.85f;
    return att;
}

bool AttackInstance::TargetHasShield() const {
    const Unit* t = tgtUnit.Get();
    return t && t->SH > 0.0f && !t->IsSHDisabled();
}

// Adds to the attack size in attack points, not in percent. Both units must exist, as the
// references are taken unchecked. The crew's specialist bonuses hang on the target being a
// hostile.
float AttackInstance::GetHitBonus() const {
    const Unit& src = *srcUnit;
    const Unit& tgt = *tgtUnit;
    float bonus = 0.0f;
    // The player's base attack already holds the crew bonus; it counts again against hostiles.
    if (tgt.isAIUnit) bonus += crewBonusAttack;
    if (tgt.IsTagged()) bonus += 20.0f;
    if (src.RapidFire()) bonus -= 15.0f;
    if (src.AimShot()) bonus += 25.0f;
    // The penalty scales with the source: an attack of 60 loses 30 against the unit it is forced
    // to engage.
    if (src.GetForceEngageTarget() == &tgt) bonus -= 0.5f * src.GetAttack();
    if (tgt.isAIUnit && tgt.IsMech())
        bonus += static_cast<float>(KVCrewManager::GetMechHunterAttackBonus());
    if (tgt.isAIUnit && tgt.IsDrone())
        bonus += static_cast<float>(KVCrewManager::GetDroneHunterAttackBonus());
    if (TargetHasShield() && tgt.isAIUnit)
        bonus += static_cast<float>(KVCrewManager::GetShieldBreakerAttackBonus());
    // The distance comes last so that it is measured only when the trait is present and the target
    // is a hostile.
    if (tgt.isAIUnit && KVCrewManager::HasCloseCombatant() && HexDistance(src, tgt) <= 1)
        bonus += static_cast<float>(KVCrewManager::GetCloseCombatantBonus());
    return bonus;
}

// Works in fractions of one, so 0.2 is twenty percentage points. The sum may be negative;
// CalculateRoll clamps the final chance.
float AttackInstance::GetCritBonus() const {
    const Unit& src = *srcUnit;
    const Unit& tgt = *tgtUnit;
    float bonus = src.GetCritChance();
    if (tgt.isAIUnit) bonus += crewBonusCrit;
    if (tgt.IsTagged()) bonus += 0.2f;
    if (src.AimShot()) bonus += 0.25f;
    if (src.ChainShot()) bonus -= 0.15f;
    if (src.IncendiaryRound()) bonus -= 0.2f;
    if (tgt.isAIUnit)
        bonus += KVCrewManager::GetTacticianBonus() *
                 static_cast<float>(FactionManager::GetAllHostileUnitCount(src.factionID));
    if (tgt.isAIUnit && tgt.IsMech()) bonus += KVCrewManager::GetMechHunterCritBonus();
    if (TargetHasShield() && tgt.isAIUnit) bonus += KVCrewManager::GetShieldBreakerCritBonus();
    return bonus;
}

float AttackInstance::GetCritPenalty() const {
    return tgtUnit->GetCritAChance();
}

// Estimates the chance by counting whole-number pairs in which the attack beats the defence. For
// sizes 2 and 2, A is 3 and D is 2; i runs over 0, 1, 2 and contributes 0, 1 and 2 pairs, and 3
// pairs over an area of 6 give 0.5.
float AttackInstance::HitChance(float attSize, float defSize) {
    // Without an attack nothing can hit; without a defence everything does.
    if (attSize <= 0.0f) return 0.0f;
    if (defSize <= 0.0f) return 1.0f;
    const float A = 1.5f * attSize;
    const float D = defSize;
    // Whole numbers below a bound b >= 0: 0 .. ceil(b) - 1.
    const auto below = [](float b) { return static_cast<std::int64_t>(std::ceil(b)); };
    const std::int64_t countI = below(A);
    const std::int64_t countJ = below(D);
    std::int64_t pairs = 0;
    // For a given i the smaller defence values are 0 to i - 1, limited to the countJ that exist,
    // which replaces an inner loop.
    for (std::int64_t i = 0; i < countI; ++i) pairs += std::min(i, countJ);
    return std::clamp(static_cast<float>(pairs) / (A * D), 0.0f, 1.0f);
}

// Fixes the odds from the units' state at the moment of the first call; later calls return at
// once, so effects applied afterwards do not change this attack.
void AttackInstance::CalculateRoll() {
    if (calculated) return;
    calculated = true;
    Unit* src = srcUnit.Get();
    Unit* tgt = tgtUnit.Get();
    if (!src || !tgt) return;
    const bool inSuppression = KVAbilityManager::InSupressionField(tgt);

    attRollHitMax = src->GetAttack() + GetHitBonus();
    // As with the attack, a player unit's crew defence bonus counts twice.
    defRollHitMax = tgt->GetDefend(inSuppression) + (tgt->isAIUnit ? 0.0f : crewBonusDefend);

    if (MainControl::RedFog()) {
        // The lower bound of zero keeps a negative attack size from growing. With size 100 and an
        // HP ratio of 1 the attack falls to 50, and a target at ratio 1 then loses 50 x 0.25 =
        // 12.5 defence.
        attRollHitMax -= std::max(0.0f, attRollHitMax * src->GetHPRatio() * 0.5f);
        // The defence shrinks by a share of the (reduced) attack size, by design.
        defRollHitMax -= std::max(0.0f, attRollHitMax * tgt->GetHPRatio() * 0.25f);
    }
    // Comes after the fog so that its fixed sizes replace the reduced ones.
    if (src->FocusFire()) {
        attRollHitMax = 100.0f;
        defRollHitMax = 0.0f;
    }

    if (tgt->IsImmuneToCrit()) {
        criticalChance = 0.0f;
    } else {
        // Critical avoidance is taken off twice (once as the penalty), by design.
        float c = src->GetAttack() / 500.0f + GetCritBonus() - tgt->GetDefend(false) / 1000.0f -
                  tgt->GetCritAChance() - GetCritPenalty();
        // Overwatch shots are critical only against hostiles and only with Combat Analysis, at
        // half the chance; 0.3 becomes 0.15.
        if (isOverwatch) {
            if (!tgt->isAIUnit)
                c = 0.0f;
            else
                c = KVCrewManager::HasCombatAnalysis() ? c * 0.5f : 0.0f;
        }
        criticalChance = std::clamp(c, 0.0f, 1.0f);
    }

    // The factors multiply, so both boosts together give 9, or 4.5 inside a suppression field. The
    // Long Shot term is added after scaling: base damage 2 with Charge Shot at distance 5 gives 4
    // + 3 x 2 = 10.
    float m = 1.0f;
    if (src->ChargeShot()) m *= 3.0f;
    if (src->DamageBoost()) m *= 3.0f;
    if (inSuppression) m *= 0.5f;
    const float a = src->LongShot() ? static_cast<float>(HexDistance(*src, *tgt) - 1) : 0.0f;

    // Points at the range in use, so the roulette below can widen it without knowing whether
    // shield or hull is being hit.
    float* rollMin = &dmgHPRollMin;
    float* rollMax = &dmgHPRollMax;
    if (tgt->SH > 0.0f && !tgt->IsSHDisabled()) {
        attackShield = true;
        dmgSHRollMin = static_cast<float>(R(a + m * src->GetDamageSHMin()));
        dmgSHRollMax = static_cast<float>(R(a + m * src->GetDamageSHMax()));
        rollMin = &dmgSHRollMin;
        rollMax = &dmgSHRollMax;
    } else {
        attackShield = false;
        dmgHPRollMin = static_cast<float>(R(a + m * src->GetDamageMin()));
        dmgHPRollMax = static_cast<float>(R(a + m * src->GetDamageMax()));
    }
    // Widens the range at both ends: 3 to 4 becomes 1 to 6. A range with no damage stays as it is.
    if (MainControl::DamageRoulette() && *rollMax > 0.0f) {
        *rollMin = 1.0f;
        *rollMax += static_cast<float>(std::max(0, R(*rollMax * 0.5f)));
    }

    // The hidden miss bonuses are not part of this figure, so after misses the real odds are
    // better than it says. HitRoll compares its own rolls and does not read it.
    hitChance = (src->FocusFire() || guaranteeHit) ? 1.0f : HitChance(attRollHitMax, defRollHitMax);
}

void AttackInstance::Hit() {
    HitRoll();
}

// There is no once-only guard here: each call draws new rolls and feeds the miss banks again.
void AttackInstance::HitRoll() {
    Unit* src = srcUnit.Get();
    Unit* tgt = tgtUnit.Get();
    if (!src || !tgt) return;
    const bool mayDestroy = !src->isAIUnit || CanHostileDestroyUnit();
    float& bank = src->isAIUnit ? AIHiddenAttack : playerHiddenAttack;

    // The engine's real range also draws when its ends are the wrong way round.
    attRollHit = engine::Random::Range(1.0f, 1.5f * attRollHitMax) + src->attackHidden + bank;
    defRollHit = engine::Random::Range(0.0f, defRollHitMax);
    // Equal rolls count as a hit. A guaranteed hit skips the comparison, whatever was rolled.
    glance = !guaranteeHit && attRollHit < defRollHit;
    // Drawn for misses as well, but RollDamage returns before using it when the attack glances.
    critical = engine::Random::Value() < criticalChance;
    if (src->isAIUnit && MainControl::GetTotalBattleCount() <= 1) critical = false;

    RollDamage(*src);

    if (!mayDestroy) {
        // Leaves the target at least one whole point of hull: with HP 5, a rolled 7 is cut to 4.
        damageHP = std::min(static_cast<std::int32_t>(tgt->HP) - 1, damageHP);
        if (damageHP < 1) glance = true;
    }
    // Must follow the cap above, or a target spared by it would be reported as destroyed. A miss
    // destroys only through compensator damage.
    destroyed = tgt->HP <= static_cast<float>(damageHP) && (!glance || src->compensator >= 1);

    // Waits until glance is final, since the limit above can still turn a hit into a glance.
    KeepMissBanks(*src);

    if (useAbilityCallback) {
        // The lock yields nothing unless a shared pointer owns the attack, and the source is then
        // not called with it.
        if (Ptr self = weak_from_this().lock())
            src->AttackWithAbilityCallback(self);
        else
            engine::Log::Warning("An attack outside a shared pointer skips its ability callback");
    }
    // Used up by a player unit's roll; a hostile's attack in between leaves the guarantee
    // standing.
    if (!src->isAIUnit) guaranteeHit = false;
}

// Fills the damage for the kind of target chosen in CalculateRoll, using the glance and critical
// results already drawn.
void AttackInstance::RollDamage(const Unit& src) {
    if (glance) {
        // A compensator turns a miss into a graze of fixed damage.
        (attackShield ? damageSH : damageHP) = src.compensator;
        return;
    }
    const float critMul = critical ? 1.5f : 1.0f;
    if (attackShield) {
        // Damage beyond the remaining shield is not passed on to the hull here, unlike in Direct;
        // only a penetrative strike reaches it.
        damageSH = R(engine::Random::Range(dmgSHRollMin, dmgSHRollMax) * critMul);
        if (!src.isAIUnit && engine::Random::Value() < KVCrewManager::GetPenetrativeStrikeBonus())
            damageHP = engine::Random::Range(1, 3);
        return;
    }
    float d = engine::Random::Range(dmgHPRollMin, dmgHPRollMax);
    // The cap comes before the critical multiplier, so a capped 2 becomes 3 on a critical hit.
    if (src.isAIUnit) d = std::min(d, AIHullCap(MainControl::GetTotalBattleCount()));
    damageHP = R(d * critMul);
}

// A hit empties the side's bank and the shooter's own bonus, while other units keep theirs. A
// player unit's miss counts in both: off easy, without aim correction, it adds 5 to each, so the
// same unit's next roll gains 10 and a comrade's gains 5.
void AttackInstance::KeepMissBanks(Unit& src) {
    float& bank = src.isAIUnit ? AIHiddenAttack : playerHiddenAttack;
    if (!glance) {
        bank = 0.0f;
        src.attackHidden = 0.0f;
        if (src.AimCorrection()) src.ClearAimCorrectionEffect();
        return;
    }
    // Hostiles keep no bonus of their own after a miss, only the shared bank.
    if (src.isAIUnit) {
        AIHiddenAttack += GetAIMissedCompensation();
        return;
    }
    src.attackHidden += GetPlayerMissedCompensation() + static_cast<float>(src.aimCorrection);
    playerHiddenAttack += GetPlayerMissedCompensation();
    if (src.aimCorrection >= 1) {
        // Announces the correction on the unit; the hidden attack gain itself was already added
        // above.
        KVEffect eff("Aim Correction", "Attack increased by " + std::to_string(src.aimCorrection),
                     UnitItemDB::GetIcon(_UnitModuleType::AimCorrection1), 1, true);
        eff.aimCorrection = true;
        src.ApplyEffect(eff);
    }
}

void AttackInstance::GuaranteeNextHit() {
    guaranteeHit = true;
}

// Clears what earlier fights left behind but keeps the crew bonuses, which SetupCrewBonus
// overwrites.
void AttackInstance::StartCampaign() {
    playerHiddenAttack = 0.0f;
    AIHiddenAttack = 0.0f;
    guaranteeHit = false;
}

void AttackInstance::SetupCrewBonus() {
    std::int32_t support = 0;
    // Tactical support costs one supply and needs at least 16 in stock. Each call that qualifies
    // spends again, so calling this more often than intended drains supplies.
    if (KVCrewManager::GetTaciticalSupportModifier() >= 1 && RscControl::GetSupplies() >= 16) {
        RscControl::SpendSupplies(1);
        support = 15;
    }
    crewBonusAttack = static_cast<float>(support + KVCrewManager::GetAttackMod());
    crewBonusDefend = static_cast<float>(KVCrewManager::GetDefendMod());
    // Stored negated because GetCritBonus adds it: penalties of 0.05 and 0.1 give -0.15.
    crewBonusCrit =
        -(KVCrewManager::GetDefensiveCritPenalty() + KVCrewManager::GetOffensiveCritPenalty());
    crewBonusTacticalAwareness = KVCrewManager::GetTacticalAwarenessBonus();
    hasVictoryRush = KVCrewManager::HasVictoryRush();
    failSafeBonus = KVCrewManager::GetFailSafeBonus();
    safetyFirstBonus = KVCrewManager::GetSafetyFirstBonus();
}

bool AttackInstance::CanHostileDestroyUnit() {
    if (!MainControl::OnEasy()) return true;
    return MainControl::GetTotalBattleCount() < 4;
}

float AttackInstance::GetPlayerMissedCompensation() {
    return MainControl::OnEasy() ? 10.0f : 5.0f;
}

// Works against the player, so it is the smaller amount on easy, the reverse of the player's
// compensation.
float AttackInstance::GetAIMissedCompensation() {
    return MainControl::OnEasy() ? 3.0f : 10.0f;
}

}  // namespace Korvane

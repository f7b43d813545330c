// Unit: attacks and damage received, shield and hull restores, turn upkeep and death.
#include "tactics/units/Unit.h"

#include "core/KVAchievement.h"
#include "core/KVCrewManager.h"
#include "core/KVMath.h"
#include "core/MainControl.h"
#include "core/PerkIconDB.h"
#include "core/UnitItemDB.h"
#include "presentation/ColorManager.h"
#include "presentation/TextOverlay.h"
#include "tactics/battle/Dravik.h"
#include "tactics/battle/FactionManager.h"
#include "tactics/battle/GameControl.h"
#include "tactics/battle/ObjectiveTracker.h"
#include "tactics/battle/TurnControl.h"
#include "tactics/grid/GridManager.h"
#include "tactics/grid/Tile.h"
#include "tactics/units/AttackInstance.h"
#include "tactics/units/KVAbility.h"
#include "tactics/units/KVAbilityManager.h"
#include "tactics/units/UnitAnimation.h"
#include "tactics/units/UnitShieldControl.h"

#include "platform/Log.h"
#include "platform/Random.h"

#include <algorithm>
#include <cmath>

namespace Korvane {

namespace {

const glm::vec4 kWhite(1.0f);
const glm::vec4 kGrey(0.75f, 0.75f, 0.75f, 1.0f);

std::string Whole(float amount) {
    return std::to_string(KVMath::RoundHalfEven(amount));
}

}  // namespace

// ---- Texts ----------------------------------------------------------------------------------

glm::vec3 Unit::GetTextOverlayPos() const {
    return GetTargetTPos() + glm::vec3(0.75f, 0.0f, 1.0f);
}

void Unit::ShowText(const std::string& text, const glm::vec4& color) const {
    ShowText(GetTextOverlayPos(), text, color);
}

void Unit::ShowText(const glm::vec3& at, const std::string& text, const glm::vec4& color) const {
    if (IsHiddenByFog()) {
        // The scatter is drawn all the same, so a text kept hidden changes no later roll.
        Korvane_UI::TextOverlay::GetScatterPos();
        return;
    }
    Korvane_UI::TextOverlay(at, text, color, 1.0f);
}

void Unit::DisplayDamagedOverlay(float dmg, bool hull, bool critical, bool /*glance*/) const {
    const std::string text = Whole(dmg) + (critical ? " CRITICAL!" : "");
    ShowText(text, hull ? ColorManager::GetColorHullN() : ColorManager::GetColorShieldN());
}

void Unit::DisplayRestoreOverlay(float val, bool hull) const {
    if (hull)
        ShowText("+" + Whole(val), ColorManager::GetColorHullP());
    else
        ShowText(Whole(val), ColorManager::GetColorShieldP());
}

// ---- Attacks --------------------------------------------------------------------------------

void Unit::ApplyAttack(AttackPtr attInstance, bool isOverwatch, bool divertToBulwark) {
    if (!attInstance || HasLeftBattle()) return;
    Unit* src = attInstance->srcUnit.Get();

    // A friendly bulwark close by takes the attack instead, once.
    if (!divertToBulwark) {
        if (Unit* bulwark = KVAbilityManager::GetBulwarkUnit(this)) {
            ShowText("Attack Diverted!", kWhite);
            // The attack is set up anew with the bulwark as target, so this instance's damage is
            // not carried over. The final true skips the search for a bulwark, so two units that
            // cover each other cannot pass the attack back and forth.
            bulwark->ApplyAttack(AttackInstance::Normal(src, bulwark, isOverwatch), isOverwatch,
                                 true);
            return;
        }
    }

    if (src) src->lastTarget = this;
    lastAttacker = src;
    if (isAIUnit && !trigger) trigger = true;

    if (!attInstance->isAbility) attInstance->Hit();
    if (src && src->weaponHitCallback) attInstance = src->weaponHitCallback(attInstance);
    // The callback may swap the attack for another one or drop it by returning null; everything
    // below reads the instance that came back.
    if (!attInstance) return;
    AttackInstance& att = *attInstance;

    // A glancing hit ends here as a miss unless the attacker's compensator is 1 or more; then its
    // damage goes on below.
    if (att.glance) {
        if (SH > 0.0f && shieldControl) shieldControl->Hit(att.hitPoint, false);
        if (!src || src->compensator < 1) {
            ShowText("Missed!", kGrey);
            return;
        }
    }
    if (unitAnim) unitAnim->Hit();

    if (att.damageSH > 0)
        ApplyDamageSH(static_cast<float>(att.damageSH), att.hitPoint, att.critical, att.glance,
                      true);
    if (att.damageHP > 0)
        ApplyDamage(static_cast<float>(att.damageHP), att.critical, att.glance, isOverwatch, true);

    // The cooldown must be below 0, not just at 0. It is set to 3 and each full NewTurn lowers it
    // by one, through 2, 1 and 0 to -1, so the bonus can return after the fourth. The effect comes
    // after the damage and does not soften this hit.
    if (reactiveDefense >= 1 && reactiveDefenseCD < 0 && (att.damageSH > 0 || att.damageHP >= 1)) {
        KVEffect eff("Reactive Defense", "Defense increased by " + std::to_string(reactiveDefense),
                     UnitItemDB::GetIcon(_UnitModuleType::ReactiveDefense1), 2, true);
        eff.defendModifier = static_cast<float>(reactiveDefense);
        ApplyEffect(eff);
        reactiveDefenseCD = 3;
    }
    // The threshold grows by 0.3 per level: 0.3 at empRound 1, 0.6 at 2. An attacker without
    // empRound draws no random value here.
    if (src && src->empRound > 0 &&
        engine::Random::Value() < 0.3f * static_cast<float>(src->empRound)) {
        KVEffect eff("EMP Round", "stunned by attack.", _EffIcon::Stun, 1, true);
        eff.stun = true;
        ApplyEffect(eff);
    }
}

void Unit::ApplyDamageSH(float dmg, const glm::vec3& hitPoint, bool critical, bool glance,
                         bool showOverlay) {
    if (HasLeftBattle()) return;
    if (showOverlay) DisplayDamagedOverlay(dmg, false, critical, glance);
    // Damage beyond the shield is lost, not passed to the hull: 5 damage on a shield of 3 leaves
    // 0, though the overlay shows 5. Hull damage comes separately through ApplyDamage.
    SH = std::max(0.0f, SH - dmg);
    CheckFailSafe();
    if (shieldControl) shieldControl->Hit(hitPoint, SH <= 0.0f);
}

void Unit::ApplyDamage(float dmg, bool critical, bool glance, bool isOverwatch, bool showOverlay) {
    // A unit at 0 hull takes nothing more and is destroyed only once.
    if (HasLeftBattle()) return;

    // For player units only. The bonus is granted before the damage is counted, and the
    // HasCounterAttack test keeps further hits from stacking it.
    if (!isAIUnit && !HasCounterAttack() && GetCounterAttackBonus() > 0) {
        ShowText("Counter! Attack Increased!", kWhite);
        KVEffect eff("Counter Attack", "Attack is increased by 20",
                     PerkIconDB::GetIcon(_CPerkType::CounterAttack), 1, false);
        eff.counterAttack = true;
        eff.attackModifier = static_cast<float>(GetCounterAttackBonus());
        ApplyEffect(eff);
    }

    if (damageControl >= 1) {
        // What is left of the turn's allowance. With HPFull 10, damageControl 1 and 4 already
        // taken, the limit is 0.5 * 10 - 4 = 1, so a hit of 3 does 1.
        const float limit = (damageControl == 1 ? 0.5f : 0.3f) * HPFull - dmgTakenThisTurn;
        if (dmg > limit) {
            // The floor of 0 keeps an overdrawn allowance from making the damage negative, which
            // would repair the hull. The message is skipped when the reduced hit still takes the
            // last hull.
            dmg = std::max(0.0f, limit);
            if (dmg < HP) ShowText("Damage Control! Damage reduced!", kWhite);
        }
    }
    if (showOverlay) DisplayDamagedOverlay(dmg, true, critical, glance);

    dmgTakenThisTurn += dmg;
    HP -= dmg;
    if (HP > 0.0f) return;

    // Used up by one save: level 2 brings the unit back with 3 * 2 = 6 hull and adds 1 shield. The
    // return skips the death and the rewards below.
    if (emergencyRepair >= 1) {
        HP = 3.0f * static_cast<float>(emergencyRepair);
        SH += 1.0f;
        CheckFailSafe();
        emergencyRepair = 0;
        ShowText("Emergency Repair!", kWhite);
        return;
    }

    // These rewards hang on the loss of the hull, not on an attacker, so a drain from a negative
    // HPGain pays them out too.
    if (isAIUnit) {
        if (AttackInstance::hasVictoryRush) {
            AttackInstance::GuaranteeNextHit();
            GameControl::DisplayMessage("Victory Rush! Next attack is guarantee to hit");
        }
        const std::int32_t n = AttackInstance::safetyFirstBonus;
        if (n > 0)
            for (Unit* u : FactionManager::GetAllPlayerUnits()) {
                KVEffect eff("Safety First", "Defend is increased by " + std::to_string(n),
                             _EffIcon::DefendU, 1, true);
                eff.defendModifier = static_cast<float>(n);
                u->ApplyEffect(eff);
            }
    }
    HP = 0.0f;
    hullDestroyed = true;
    // An overwatch kill happens mid-move; the move sequence starts the death when it is over.
    if (!isOverwatch) Dead(0.5f);
}

// ---- Restores -------------------------------------------------------------------------------

void Unit::RestoreSH(float val, bool allowExceedValue) {
    // On a shield above full this is negative and brings it back to full.
    if (!allowExceedValue) val = std::min(val, SHFull - SH);
    DisplayRestoreOverlay(val, false);
    SH += val;
    CheckFailSafe();
    GainShieldEffect();
}

void Unit::RestoreHP(float val) {
    val = std::min(val, HPFull - HP);
    DisplayRestoreOverlay(val, true);
    HP += val;
}

// Keeps the Fail Safe bonus in step with an empty shield, so it has to be called after a change of
// SH. failSafeBonus remembers whether the shield was empty at the last call; the bonus is granted
// only on the change to empty, not again by further hits.
void Unit::CheckFailSafe() {
    if (isAIUnit || AttackInstance::failSafeBonus < 1) return;
    const std::int32_t n = AttackInstance::failSafeBonus;
    if (SH <= 0.0f && !failSafeBonus) {
        KVEffect eff("Fail Safe", "Defend is increased by " + std::to_string(n), _EffIcon::DefendU,
                     99, true);
        eff.failSafe = true;
        eff.defendModifier = static_cast<float>(n);
        ApplyEffect(eff);
    }
    if (SH > 0.0f) {
        const auto it = std::find_if(kvEffectList.begin(), kvEffectList.end(),
                                     [](const KVEffect& e) { return e.failSafe; });
        // Erased without running an end callback; the aggregate is then rebuilt by hand.
        if (it != kvEffectList.end()) kvEffectList.erase(it);
        UpdateActiveEffect();
    }
    failSafeBonus = SH <= 0.0f;
}

// The factors repeat those in ApplyDamage, which works out its own limit, so a change has to be
// made in both. This is the whole allowance, with damage already taken not subtracted.
float Unit::GetDmgLimitPerTurn() const {
    return HPFull * (damageControl == 1 ? 0.5f : 0.3f);
}

std::int32_t Unit::GetCounterAttackBonus() {
    return KVCrewManager::GetCounterAttackBonus();
}

// ---- Turn upkeep ----------------------------------------------------------------------------

bool Unit::NewTurn() {
    // A saved battle being rebuilt keeps the state it was saved with.
    if (MainControl::loadingBattle) return true;
    hasMoved = hasAttacked = hasUsedAbility = false;
    actionRemain = 2;

    // Gains are signed: an HPGain of -2 does 2 damage through ApplyDamage, so Damage Control and
    // Emergency Repair apply to it and it can destroy the unit.
    const float g = activeKVEffect.HPGain;
    if (g > 0.0f) RestoreHP(g);
    if (g < 0.0f) ApplyDamage(-g, false, false, false, true);
    const float s = activeKVEffect.SHGain;
    if (s > 0.0f) RestoreSH(s, false);
    if (s < 0.0f) ApplyDamageSH(-s, GetTargetTPos(), false, false, true);

    // Without the restore, AP is only cut to the maximum: 7 with an APFull of 5 becomes 5, while 3
    // stays 3.
    AP = GameControl::RestoreUnitAPOnTurn() ? APFull : std::min(AP, APFull);
    globalAbilityCD -= 1;
    for (const auto& ab : kvAbilityList)
        if (ab) ab->NewTurn();
    overwatching = false;
    // Cleared after the drain above, which therefore still counts against the old allowance.
    dmgTakenThisTurn = 0.0f;
    reactiveDefenseCD -= 1;
    return true;
}

}  // namespace Korvane

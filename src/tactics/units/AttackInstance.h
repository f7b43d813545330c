#pragma once

#include "platform/Ref.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>

namespace Korvane {

class Unit;

// One attack of a source unit on a target unit. A weapon attack (Normal) works out at once
// what can be known before the shot: attack and defend sizes, hit and critical chances and the
// damage range on the shield (while the target has one) or on the hull; previews and the AI
// build instances only to read these. At impact the target calls Hit, which rolls the attack,
// applies the difficulty caps and keeps the miss banks. An ability of fixed damage uses Direct.
// Instances live in shared pointers: weapon bonuses and ability callbacks pass them on.
//
// Class-wide: the crew's combat bonuses of the running battle (fixed at launch), the miss
// banks of the two sides and the guaranteed-next-hit flag, which belong to the running
// campaign: a new campaign and a load start them afresh (StartCampaign).
class AttackInstance : public std::enable_shared_from_this<AttackInstance> {
public:
    using Ptr = std::shared_ptr<AttackInstance>;

    AttackInstance(Unit* source, Unit* target, bool ability);

    // A weapon attack with its pre-shot numbers.
    static Ptr Normal(Unit* source, Unit* target, bool isOverwatch);
    // An ability attack of fixed damage; a shield takes what it can hold first.
    static Ptr Direct(Unit* source, Unit* target, float damage);
    static Ptr Direct(Unit* source, Unit* target, std::int32_t dmgSH, std::int32_t dmgHP);

    // The pre-shot numbers; a second call does nothing.
    void CalculateRoll();
    // The impact roll (Hit calls HitRoll).
    void Hit();
    void HitRoll();
    // The target has a shield up that is not disabled.
    bool TargetHasShield() const;

    // Bonuses of this attack.
    float GetHitBonus() const;
    float GetCritBonus() const;
    float GetCritPenalty() const;

    // Class-wide rules.
    static void GuaranteeNextHit();
    // Empties the miss banks and clears the guaranteed-next-hit flag, as a fresh program has
    // them: a campaign started or loaded in a running program shoots as it would after a
    // restart, whatever the campaign before it missed.
    static void StartCampaign();
    // Fixes the crew's bonuses for the coming battle; Tactical Support adds 15 attack when the
    // company can spend 1 of at least 16 supplies on it.
    static void SetupCrewBonus();
    // On Easy hostiles may destroy a unit only while fewer than 4 battles are won.
    static bool CanHostileDestroyUnit();
    static float GetPlayerMissedCompensation();
    static float GetAIMissedCompensation();
    // The chance that an attack of size a meets a defence of size d: pairs of whole numbers
    // (i, j) with i below 1.5 a, j below d and j below i, over 1.5 a x d.
    static float HitChance(float attSize, float defSize);

    bool calculated = false;
    engine::Ref<Unit> srcUnit;
    engine::Ref<Unit> tgtUnit;
    bool isOverwatch = false;
    bool isAbility = false;
    bool useAbilityCallback = true;
    bool attackShield = false;
    std::int32_t damageSH = 0;
    std::int32_t damageHP = 0;
    bool glance = false;
    bool critical = false;  // damage x 1.5
    bool destroyed = false;
    glm::vec3 hitPoint{0.0f};
    float attRollHitMax = 0.0f;
    float defRollHitMax = 0.0f;
    float hitChance = 0.0f;
    float criticalChance = 0.0f;
    float attRollHit = 0.0f;
    float defRollHit = 0.0f;
    float dmgSHRollMin = 0.0f, dmgSHRollMax = 0.0f;  // whole values
    float dmgHPRollMin = 0.0f, dmgHPRollMax = 0.0f;

    static float crewBonusAttack;
    static float crewBonusDefend;
    static float crewBonusCrit;  // zero or negative
    static std::int32_t crewBonusTacticalAwareness;
    static bool hasVictoryRush;
    static std::int32_t failSafeBonus;
    static std::int32_t safetyFirstBonus;
    static float playerHiddenAttack;  // the player side's miss bank
    static float AIHiddenAttack;
    static bool guaranteeHit;

private:
    void RollDamage(const Unit& src);
    void KeepMissBanks(Unit& src);
};

}  // namespace Korvane

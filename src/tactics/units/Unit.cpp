/*
 * Turns a blank unit into a fighting one and answers questions about its current strength.
 * SetKVUnit fills it from a player's mech, SetKVAIUnit from an AI unit's record; both copy the
 * base numbers, build the ability list, pick the shot, fit the weapon and attach the shield and
 * damage effects. The getters then add what activeKVEffect holds to those base numbers on every
 * call, so effects never alter the stored stats here. Order matters during setup: weapon models
 * must exist before they are painted, and the barrel must have its final tilt before the default
 * rotations are recorded.
 */
#include "tactics/units/Unit.h"

#include "core/KVCrewManager.h"
#include "core/KVMath.h"
#include "core/KVUnit.h"
#include "core/KVUnitAI.h"
#include "core/KVUnitManager.h"
#include "core/KVUnitWeapon.h"
#include "core/MechDB.h"
#include "core/UnitItemDB.h"
#include "presentation/ColorManager.h"
#include "tactics/battle/BattleObjectDB.h"
#include "tactics/battle/GameControl.h"
#include "tactics/grid/FogOfWar.h"
#include "tactics/grid/GridManager.h"
#include "tactics/grid/Tile.h"
#include "tactics/units/AbilityEffectDB.h"
#include "tactics/units/AttackInstance.h"
#include "tactics/units/Effect.h"
#include "tactics/units/KVAbility.h"
#include "tactics/units/MechStruct.h"
#include "tactics/units/UnitAnimation.h"
#include "tactics/units/UnitShieldControl.h"

#include "platform/Reset.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

#include <algorithm>

namespace Korvane {

Unit::ActionCamHandler Unit::onActionCamE;

engine::Event<bool> Unit::onEndTurnHintE;

// Both events are static and so outlive any single unit; clearing them on reset drops handlers
// whose owners may be gone.
KORVANE_REGISTER_RESET(Unit) {
    Unit::onActionCamE.Clear();
    Unit::onEndTurnHintE.Clear();
}

// ---- Kind and accessors ---------------------------------------------------------------------

bool Unit::IsMech() const {
    return unitType == _UnitType::AssaultMech || unitType == _UnitType::SupportMech ||
           unitType == _UnitType::TacticalMech;
}

bool Unit::IsAISupportTurret() const {
    return IsTurret() && (aiType == _AIUnitType::SupportO || aiType == _AIUnitType::SupportD ||
                          aiType == _AIUnitType::Spawner);
}

// Falls back to the unit's own transform, so the result is never null. GetTargetTPos and
// SetupShieldNDmgEffect dereference it without a check and depend on that.
engine::Transform* Unit::GetTargetT() const {
    if (engine::Transform* t = targetPoint.Get()) return t;
    return &GetTransform();
}

glm::vec3 Unit::GetTargetTPos() const {
    return GetTargetT()->Position();
}

std::vector<engine::Collider*> Unit::GetColliderList() const {
    std::vector<engine::Collider*> out;
    // Colliders that no longer resolve are left out, so the result may be shorter than
    // colliderList and its positions need not match.
    for (const auto& c : colliderList)
        if (engine::Collider* p = c.Get()) out.push_back(p);
    return out;
}

// ---- Stats ----------------------------------------------------------------------------------

std::int32_t Unit::GetMoveRange() const {
    // The sum is not held at zero: a strong enough negative modifier gives a negative range, so
    // callers should test for a minimum, as CanAttack does with the attack range.
    return moveRange + activeKVEffect.moveRModifier;
}

std::int32_t Unit::GetAttackRange() const {
    return attackRange + activeKVEffect.attackRModifier;
}

float Unit::GetAttack() const {
    return attack + activeKVEffect.attackModifier;
}

float Unit::GetDefend(bool inSuppressionF) const {
    // Suppression adds a quarter of the base value only, not of the modified one. With defend 0.4
    // and a modifier of 0.1 the result is 0.4 + 0.1 + 0.1 = 0.6.
    return defend + activeKVEffect.defendModifier + (inSuppressionF ? 0.25f * defend : 0.0f);
}

float Unit::GetCritChance() const {
    const Tile* t = tile.Get();
    // A fraction, not a percentage, since both setup methods divide by 100. A unit that stands on
    // no tile simply gets no tile bonus.
    return critical + activeKVEffect.critModifier + (t ? t->GetCritChance() : 0.0f);
}

float Unit::GetInitiative() const {
    return static_cast<float>(initiative) + activeKVEffect.initiativeModifier;
}

float Unit::GetDamageSHMin() const {
    // The multiplier scales the base damage alone and the flat modifier is added afterwards. Base
    // 4, multiplier 0.5 and modifier 1 give 1 + 4 * 1.5 = 7. The other three damage getters follow
    // the same rule.
    return activeKVEffect.dmgSHModifier + damageSHMin * (1.0f + activeKVEffect.dmgSHMultiplier);
}
float Unit::GetDamageSHMax() const {
    return activeKVEffect.dmgSHModifier + damageSHMax * (1.0f + activeKVEffect.dmgSHMultiplier);
}
float Unit::GetDamageMin() const {
    return activeKVEffect.dmgModifier + damageMin * (1.0f + activeKVEffect.dmgMultiplier);
}
float Unit::GetDamageMax() const {
    return activeKVEffect.dmgModifier + damageMax * (1.0f + activeKVEffect.dmgMultiplier);
}

float Unit::GetHPRatio() const {
    // A unit without a hull has nothing left to lose (and no ratio to divide by).
    return HPFull > 0.0f ? HP / HPFull : 0.0f;
}
float Unit::GetSHRatio() const {
    // A unit with no shield at all reads 0, the same as one whose shield is spent; check SHFull to
    // tell them apart.
    return SHFull > 0.0f ? SH / SHFull : 0.0f;
}
float Unit::GetAPRatio() const {
    return APFull > 0.0f ? AP / APFull : 0.0f;
}
float Unit::GetARRatio() const {
    return ARFull > 0.0f ? AR / ARFull : 0.0f;
}

float Unit::GetHitThreshold() const {
    // The shield's arrival distance counts only while the shield has points left and is not
    // disabled. Whichever is chosen, the result is at least 0.2.
    const float t = (SH > 0.0f && !IsSHDisabled()) ? hitThresholdSH : hitThreshold;
    return std::max(0.2f, t);
}

// ---- Capabilities ---------------------------------------------------------------------------

bool Unit::CanAttack() const {
    // Having attacked blocks a further attack unless RapidFire holds, but an action must remain
    // either way. The range test includes effects, so a unit whose attackRange was set to 0 can
    // attack only while a modifier lifts it to 1 or more.
    return actionRemain >= 1 && (!hasAttacked || RapidFire()) && GetAttackRange() >= 1 &&
           !IsStunned();
}

bool Unit::CanMove() const {
    return actionRemain > 0 && !hasMoved && GetEffectiveMoveRange() > 0 && !IsStunned();
}

bool Unit::CanUseAbilities() const {
    return actionRemain > 0 && !IsStunned() && !IsAbilitySuppressed();
}

// ---- Construction ---------------------------------------------------------------------------

void Unit::AddAbility(_AbilityType type, bool isWeapon) {
    auto ability = std::make_shared<KVAbility>(type, isWeapon);
    kvAbilityList.push_back(ability);
    // Runs after the push, because the index handed to Init is the new ability's place in
    // kvAbilityList, counted from 0.
    ability->Init(this, static_cast<std::int32_t>(kvAbilityList.size()) - 1);
}

// A null mech leaves the unit as it was. With forSetupIcon only the link, slot, icon, weapon model
// and paint are set; health, stats and abilities stay untouched, so such a unit is for show.
void Unit::SetKVUnit(const std::shared_ptr<KVUnit>& mech, std::int32_t idx, bool forSetupIcon) {
    if (!mech) return;
    kvUnit = mech;
    squadIdx = idx;
    iconSprite = mech->GetIcon();
    // SetMainColor writes both colours for Alt, deriving the second as a darker shade. Dual takes
    // its second colour from the mech, and Single repeats the first.
    const auto paint = [this, &mech] {
        SetMainColor(ColorManager::GetColor(mech->color1), mech->paintJob == KVUnit::Alt);
        if (mech->paintJob == KVUnit::Dual) SetAltColor(ColorManager::GetColor(mech->color2));
        if (mech->paintJob == KVUnit::Single) SetAltColor(ColorManager::GetColor(mech->color1));
    };
    if (forSetupIcon) {
        if (mech->weapon) MountWeapon(*mech->weapon);
        paint();
        return;
    }

    unitName = mech->name;
    HPFull = static_cast<float>(mech->hull);
    // The booster goes into the full value, so the ratio is measured against it and the unit
    // starts with it charged.
    SHFull = static_cast<float>(mech->shield + KVCrewManager::GetShieldBoosterBonus());
    APFull = static_cast<float>(mech->power);
    initiative = mech->initiative;
    // Crew bonuses are added once, here. A later change to them does not reach this unit until it
    // is set up again.
    attack = static_cast<float>(mech->attack) + AttackInstance::crewBonusAttack;
    defend = static_cast<float>(mech->defend) + AttackInstance::crewBonusDefend;
    moveRange = mech->mRange;
    attackRange = mech->aRange;
    damageType = mech->damageType;

    const float augSH = static_cast<float>(KVCrewManager::GetWeaponAugSHBonus());
    const float augHP = static_cast<float>(KVCrewManager::GetWeaponAugHPBonus());
    damageSHMin = static_cast<float>(mech->damageSHMin) + augSH;
    damageSHMax = static_cast<float>(mech->damageSHMax) + augSH;
    damageMin = static_cast<float>(mech->damageMin) + augHP;
    damageMax = static_cast<float>(mech->damageMax) + augHP;

    // A mech without a magazine still fires: it gets a clip of one.
    ammoFull = ammo = std::max(1, mech->ammo);

    requireDirectLOSToAttack = mech->weapon ? mech->weapon->requireLOS : true;
    aimCorrection = mech->aimCorrection;
    reactiveDefense = mech->reactiveDefense;
    emergencyRepair = mech->emergencyRepair;
    powerSurge = mech->powerSurge;
    empRound = mech->empRound;
    damageControl = mech->damageControl;
    compensator = mech->compensator;
    autoTrigger = mech->autoTrigger;
    autoLoader = mech->autoLoader;
    critical = static_cast<float>(mech->critical) / 100.0f;

    // A damaged mech starts on its share of the hull, plus what Patch Work mends of the rest.
    const float s = mech->status;
    // Example: hull 5, status 0.5 and multiplier 0.5. Kept is 2.5, which rounds half to even to 2;
    // mended is 0.5 * 0.5 * 5 = 1.25, rounded to 1; the mech starts with 3.
    if (s >= 1.0f) {
        HP = HPFull;
    } else {
        const float p = KVCrewManager::GetPatchWorkMultiplier();
        const float kept = static_cast<float>(KVMath::RoundHalfEven(std::min(1.0f, s) * HPFull));
        const float mended = static_cast<float>(
            KVMath::RoundHalfEven(std::clamp(1.0f - s, 0.0f, 1.0f) * p * HPFull));
        // The two parts are rounded separately and can overshoot: hull 3, status 0.5 and
        // multiplier 1 give 2 + 2 = 4, so the cap brings it back to 3.
        HP = std::min(HPFull, kept + mended);
    }
    SH = SHFull;
    AP = APFull;

    // Without a weapon the lookup uses -1; if it finds no shot, the placeholder is taken instead.
    const std::int32_t weapType = mech->weapon ? static_cast<std::int32_t>(mech->weapon->type) : -1;
    shootObject = BattleObjectDB::GetShootObject(weapType);
    if (!shootObject) shootObject = BattleObjectDB::GetPlaceHolderSO();

    // Reload and Overwatch first; then each chassis ability whose power-core socket is filled
    // in the squad slot; last the weapon's.
    kvAbilityList.clear();
    AddAbility(_AbilityType::Reload, false);
    AddAbility(_AbilityType::Overwatch, false);
    // The socket number is the position in the mech's own list, gaps included, and not the index
    // in kvAbilityList. If slot 0 is empty and slot 1 is powered, that ability lands at index 2,
    // after Reload and Overwatch.
    for (std::size_t i = 0; i < mech->abilityList.size(); ++i)
        if (mech->abilityList[i] && KVUnitManager::HasPowerCore(idx, static_cast<std::int32_t>(i)))
            AddAbility(mech->abilityList[i]->type, false);
    if (mech->weapon && mech->weapon->ability) AddAbility(mech->weapon->ability->type, true);

    desp = mech->desp;
    if (mech->weapon) MountWeapon(*mech->weapon);

    // Every attack passes through the bonus of the weapon the mech carries at that moment.
    const std::weak_ptr<KVUnit> owner = mech;
    // The weapon is looked up at each call, so swapping it changes the bonus at once. If the mech,
    // its weapon or the bonus callback is missing, the attack passes through unchanged.
    weaponHitCallback = [owner](AttackPtr a) {
        const auto m = owner.lock();
        return (m && m->weapon && m->weapon->bonus.hitCallback) ? m->weapon->bonus.hitCallback(a)
                                                                : a;
    };
    // Comes after MountWeapon, which refills weapRendererList; painted earlier, the new weapon
    // models would keep their template colours.
    paint();
    SetupShieldNDmgEffect();
}

// Reads weaponType, aiType, mountWeapon and aiCanAttack from the unit itself, so these must be set
// beforehand. The special cases near the end overwrite stats copied from the record and have to
// stay after the copying.
void Unit::SetKVAIUnit(const KVUnitAI& kind) {
    isAIUnit = true;
    HPFull = HP = static_cast<float>(kind.hull);
    SHFull = SH = static_cast<float>(kind.shield);
    aiSurrenderScore = kind.aiSurrenderScore;
    // Each shield point adds 0.05 to the score: a shield of 4 raises it by 0.2.
    if (kind.shield > 0) aiSurrenderScore += 0.05f * static_cast<float>(kind.shield);
    initiative = kind.initiative;
    attack = static_cast<float>(kind.attack);
    defend = static_cast<float>(kind.defend);
    moveRange = kind.mRange;
    attackRange = kind.aRange;
    damageSHMin = static_cast<float>(kind.damageSHMin);
    damageSHMax = static_cast<float>(kind.damageSHMax);
    damageMin = static_cast<float>(kind.damageMin);
    damageMax = static_cast<float>(kind.damageMax);
    critical = static_cast<float>(kind.critical) / 100.0f;

    kvAbilityList.clear();
    for (const auto& ab : kind.abilityList) {
        if (!ab || !KVAbility::ValidForAI(ab->type)) continue;
        AddAbility(ab->type, false);
        KVAbility& mine = *kvAbilityList.back();
        // One more than the normal cooldown, but no less than 4: a cooldown of 2 gives 4, and one
        // of 5 gives 6.
        mine.AIcooldown = std::max(mine.cooldown + 1, 4);
    }

    // The unit fires a weapon of its own kind, not the template's.
    const KVUnitWeapon weapon(static_cast<std::int32_t>(weaponType));
    // Without a mounted model the unit keeps the shoot points it already has, and they are only
    // passed through the weapon's own setup.
    if (mountWeapon)
        MountWeapon(weapon);
    else
        SetupShootPointNShootSpacing(weapon);
    requireDirectLOSToAttack = weapon.requireLOS;
    shootObject = BattleObjectDB::GetShootObject(static_cast<std::int32_t>(weaponType));
    if (!shootObject) shootObject = BattleObjectDB::GetPlaceHolderSO();

    // Must precede the cases below that set attackRange to 0, or a kamikaze drone's abilities
    // would be capped to no range as well.
    if (aiCanAttack)
        for (const auto& ab : kvAbilityList) ab->range = std::min(ab->range, attackRange);
    if (IsDrone() && aiType == _AIUnitType::Kamikaze) {
        damageMax = 2.0f;
        damageSHMax = 3.0f;
        attackRange = 0;
    }
    if (IsTurret()) {
        if (!aiCanAttack) {
            attackRange = 0;
            damageSHMax = 0.0f;
            damageMin = 0.0f;
            damageMax = 0.0f;
        }
        // A second cap on top of the one above: range 8 with attackRange 7 becomes 7, then 6.
        // Spawner turrets are not held to 6.
        if (aiType == _AIUnitType::SupportO || aiType == _AIUnitType::SupportD)
            for (const auto& ab : kvAbilityList) ab->range = std::min(ab->range, 6);
    }
    SetupShieldNDmgEffect();
    SetGlowColor(glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    desp = kind.desp;
}

void Unit::MountWeapon(const KVUnitWeapon& weapon) {
    // A weapon without a model changes nothing at all: shoot points, spacing, sounds and default
    // rotations stay as they were.
    if (!weapon.modelTemplate) return;
    barrelObject = weapon.mountOnArm ? barrelObject_ArmM : barrelObject_Arm;
    // glm::quat takes w first, so this is the identity rotation. It clears any earlier tilt before
    // the mounts' positions are read.
    if (engine::Transform* b = barrelObject.Get()) b->SetLocalRotation(glm::quat(1, 0, 0, 0));

    std::vector<engine::Transform*> mounts;
    // A unit without a MechStruct has no mounts, so no model is made and both lists below end up
    // empty.
    if (const MechStruct* rig = GetComponent<MechStruct>()) {
        const auto& a = weapon.mountOnArm ? rig->armMountL : rig->weapMountL;
        const auto& b = weapon.mountOnArm ? rig->armMountR : rig->weapMountR;
        for (const auto* m : {&a, &b})
            if (engine::Transform* t = m->Get()) mounts.push_back(t);
    }

    shootPointList.clear();
    weapRendererList.clear();
    for (engine::Transform* mount : mounts) {
        engine::Object& copy = engine::Object::Instantiate(weapon.modelTemplate, mount->Position(),
                                                           mount->Rotation(), mount);
        copy.GetTransform().SetLocalScale(glm::vec3(1.0f));
        // Every direct child of the model's root counts as a muzzle, so the template must hold
        // nothing else there. Two mounts with three children each give six points, the left
        // mount's first.
        for (int i = 0; i < copy.GetTransform().ChildCount(); ++i)
            shootPointList.emplace_back(copy.GetTransform().Child(i));
        if (engine::MeshRenderer* r = copy.GetComponent<engine::MeshRenderer>())
            weapRendererList.emplace_back(r);
    }
    // Needs the points just gathered, since the weapon turns that list into the final one.
    SetupShootPointNShootSpacing(weapon);

    if (weapon.mountOnArm) {
        if (const MechStruct* rig = GetComponent<MechStruct>()) {
            if (engine::Transform* l = rig->armL.Get()) l->GetObject().SetActive(false);
            if (engine::Transform* r = rig->armR.Get()) r->GetObject().SetActive(false);
        }
        if (engine::Transform* b = barrelObject.Get()) b->SetLocalEulerAngles({25.0f, 0.0f, 0.0f});
    }
    // Last, so that the 25 degree tilt of an arm weapon becomes part of the recorded rest pose.
    SetDefaultRotation();
}

void Unit::SetupShootPointNShootSpacing(const KVUnitWeapon& weapon) {
    shootPointList = weapon.SetupShootPoint(shootPointList, IsMech());
    shootSpacing = weapon.GetShootSpacing(IsMech());
    shootSoundOnEachSO = weapon.shootSoundOnEachSO;
    weaponShootSound = UnitItemDB::GetWeaponShootSound(weapon.type);
    weaponHitSound = UnitItemDB::GetWeaponHitSound(weapon.type);
    // The three tiers of the scatter cannon burn harder.
    switch (static_cast<std::int32_t>(weapon.type)) {
        case 5:
            incendiaryRoundDmg = 2;
            break;
        case 14:
            incendiaryRoundDmg = 3;
            break;
        case 23:
            incendiaryRoundDmg = 4;
            break;
        default:
            break;
    }
}

void Unit::SetupShieldNDmgEffect() {
    engine::Transform* aim = GetTargetT();
    for (const engine::Blueprint& bp : {MechDB::GetUnitShield(), MechDB::GetUnitDamageEffect()})
        if (bp) engine::Object::Instantiate(bp, aim->Position(), aim->Rotation(), aim);
}

void Unit::SetMainColor(const glm::vec4& color, bool setAltColor) {
    // All or nothing for the body: one missing renderer in allRendererList stops the painting
    // before any material is touched. A missing weapon renderer is merely skipped.
    if (allRendererList.empty()) return;
    for (const RendererRef& r : allRendererList)
        if (!r) return;
    // Each channel drops by 0.15 but not below 0: (0.5, 0.1, 0.8) becomes (0.35, 0, 0.65), fully
    // opaque.
    const glm::vec4 dark(std::max(0.0f, color.r - 0.15f), std::max(0.0f, color.g - 0.15f),
                         std::max(0.0f, color.b - 0.15f), 1.0f);
    for (const auto* list : {&allRendererList, &weapRendererList})
        for (const RendererRef& r : *list) {
            if (!r) continue;
            engine::Material& m = r->GetMaterial();
            m.SetColor("_Color1", color);
            if (setAltColor) m.SetColor("_Color2", dark);
        }
}

// Writes the same material slot as the dark shade of SetMainColor, so whichever runs last wins.
void Unit::SetAltColor(const glm::vec4& color) {
    if (allRendererList.empty()) return;
    for (const RendererRef& r : allRendererList)
        if (!r) return;
    for (const auto* list : {&allRendererList, &weapRendererList})
        for (const RendererRef& r : *list)
            if (r) r->GetMaterial().SetColor("_Color2", color);
}

// Takes the current local rotations as they are, so call it only while turret and barrel are at
// rest, not in mid-aim.
void Unit::SetDefaultRotation() {
    if (engine::Transform* t = turretObject.Get()) turretDefaultRot = t->LocalRotation();
    if (engine::Transform* b = barrelObject.Get()) barrelDefaultRot = b->LocalRotation();
}

}  // namespace Korvane

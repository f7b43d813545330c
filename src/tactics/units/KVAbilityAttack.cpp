// The abilities that prepare the caster's next weapon attack: a text, one effect on the caster
// carrying the attack's flag, the effect object at the caster's tile, and for six of them the
// change their marked attack makes to its target.
#include "tactics/battle/GameControl.h"
#include "tactics/units/AbilityKind.h"
#include "tactics/units/AttackInstance.h"
#include "tactics/units/KVAbilityHelpers.h"

#include "core/KVMath.h"

#include "platform/Log.h"
#include "platform/Random.h"

#include <cmath>
#include <string>

namespace Korvane {

using namespace AbilityHelpers;

namespace {

using AttackPtr = KVAbility::AttackPtr;

// What one of them does when cast.
struct PrepRow {
    // The key FindPrep searches by. The first match wins, so a type should have one row only.
    _AbilityType type;
    const char* text;     // none: no text
    // Set for the six types whose installers below also provide an attackCallback; the two must be
    // kept in step. The other rows act through their flag alone.
    bool marksAttack;     // the next attack runs this ability's attack hook
    const char* effName;  // none: the ability's name
    const char* effText;
    // Passed to the effect as its length. Charged Shot has 2 because its cast ends the turn and
    // the boosted attack comes in the next one; the other rows have 1.
    std::int32_t duration;
    // A pointer to a bool member of KVEffect. It lets one installer serve the whole table, each
    // row naming the flag its effect switches on.
    bool KVEffect::*flag;
    bool objectFirst;  // the effect object before the effect, else after it
};

// clang-format off
const PrepRow kPrepRows[] = {
    {ForceEngage,     nullptr,            true,  nullptr, "Next attack will reduce the target's attack by 50% and force the target to return fire", 1, &KVEffect::forceEngage, false},
    {ChargeShot,      "charged shot",     false, nullptr, "Gain 3x damage in the next attack", 2, &KVEffect::chargeShot, true},
    {DamageBoost,     "charged shot",     false, nullptr, "Gain 3x damage in the next attack", 1, &KVEffect::damageBoost, true},
    {LongShot,        "Long shot",        false, nullptr, "Damage increase when attacking target that is further away", 1, &KVEffect::longShot, false},
    {CripplingShot,   nullptr,            true,  nullptr, "Attack will cripple target", 1, &KVEffect::cripplingShot, false},
    {IonizedShot,     nullptr,            true,  nullptr, "Attack cause double damage against shield with 50% chance to destroy it", 1, &KVEffect::ionizedShot, false},
    {EMRound,         "EM Shot",          true,  nullptr, "50% chance to stun next target in the next attack", 1, &KVEffect::emRound, false},
    {RapidFire,       "Rapid Fire",       false, nullptr, "Gain additional attack at the cost of -15 attack penalty", 1, &KVEffect::rapidFire, false},
    {AimShot,         "Aim Shot",         false, nullptr, "Gain 25 Attack and 25% critical chance for the next attack", 1, &KVEffect::aimShot, false},
    {IncendiaryRound, "Incendiary Round", true,  nullptr, "Next attack will cause 40% weapon damage to target's hull for the next 2 turns, critical is reduced by 10%", 1, &KVEffect::incendiaryRound, false},
    {SystemShock,     nullptr,            true,  "Shock Attack", "Next successful attack will reduce target attack and defend for the next 2 turns", 1, &KVEffect::systemShock, true},
    {ChainShot,       "Chained Shot",     false, nullptr, "Perform 2 attacks on next target but suffer -15% critical chance", 1, &KVEffect::chainShot, false},
    {FocusFire,       "Focus Fire",       false, nullptr, "Guarantee a hit on next attack at the expense of extra ammo", 1, &KVEffect::focusFire, false},
};
// clang-format on

const PrepRow* FindPrep(_AbilityType type) {
    // The pointer returned refers into the constant table, so the cast's function object can hold
    // it for the life of the ability.
    for (const PrepRow& row : kPrepRows)
        if (row.type == type) return &row;
    // InstallPrep takes null as nothing to install, so a type listed in the catalogue but not in
    // kPrepRows gets its check and no effect from here.
    return nullptr;
}

// The effect when cast, from the type's row.
void InstallPrep(KVAbility& a) {
    // The row is looked up once, at set-up, and kept by the effect. The name and index, in
    // contrast, are read from the ability at each cast, because the index is only known once Init
    // has bound it to an owner.
    const PrepRow* row = FindPrep(a.type);
    if (!row) return;
    KVAbility* self = &a;
    InstallEffect(a, [self, row] {
        Unit* u = Caster(*self);
        if (!u) return;
        Tile* own = u->tile.Get();
        if (row->text) SayPrep(u, row->text);
        // Charged Shot and Damage Boost mark the cast's tile, the caster's own here.
        if (row->objectFirst) EffObj(*self, row->type == SystemShock ? own : TargetTile(*self));
        // The price of the boost, one point of shield, is taken before the effect is applied. The
        // check in InstallDamageBoost refuses a caster whose shield is at 0.
        if (row->type == DamageBoost)
            u->ApplyDamageSH(1.0f, u->GetTargetTPos(), false, false, true);
        if (row->type == RapidFire) GameControl::ReselectUnit();
        // The catalogue cost of this ability is 0, and the cast adds an action on top, which
        // provides for the second of the two attacks.
        if (row->type == ChainShot) u->actionRemain += 1;
        // The ability's own name is the usual title of the effect; only System Shock's row gives
        // one. The ability type goes in where other effects pass an _EffIcon value.
        KVEffect eff = Dispelable(row->effName ? row->effName : self->name, row->effText,
                                  self->type, row->duration);
        // Writes through the row's member pointer: for Aim Shot this is eff.aimShot = true. It
        // must come before ApplyEffect, since the effect is moved away there.
        eff.*(row->flag) = true;
        u->ApplyEffect(std::move(eff));
        // Hands the owner this ability's place in its list, so that the next attack can find the
        // ability and run its attackCallback. The index must therefore match the list at the time
        // of the cast.
        if (row->marksAttack) u->SetAttackWithAbilityIdx(self->index);
        // The counterpart of the objectFirst branch above: each cast places its effect object
        // once, either before or after the effect.
        if (!row->objectFirst) EffObj(*self, own);
    });
}

// The checks: ammunition for the single shots, the shared attack check (one round or two)
// for the others.
void InstallAmmoPrep(KVAbility& a) {
    // Asks for ammunition only, not for a target that can be attacked now. That suits Charged
    // Shot, whose attack comes a turn later. Long Shot uses this installer directly, while Force
    // Engage, Ionized Shot and EM Round build on it.
    a.availabilityCheck = AmmoCheck(a, "Unit has no ammo");
    InstallPrep(a);
}
void InstallOneRoundPrep(KVAbility& a) {
    // Aim Shot uses this directly; Crippling Shot, Incendiary Round and System Shock add their
    // attack hook to it.
    a.availabilityCheck = AttackCheck(a, 1);
    InstallPrep(a);
}
void InstallTwoRoundPrep(KVAbility& a) {
    // For the abilities whose attack takes more than one round: Rapid Fire and Chain Shot attack
    // an extra time, and Focus Fire spends 2 ammo on one attack.
    a.availabilityCheck = AttackCheck(a, 2);
    InstallPrep(a);
}

void InstallForceEngage(KVAbility& a) {
    KVAbility* self = &a;
    InstallAmmoPrep(a);
    // The hooks in this file share one contract: they receive the attack, may change it or its
    // target, and hand back the same pointer. A null attack, or one without a target, passes
    // through untouched.
    a.attackCallback = [self](AttackPtr att) {
        Unit* t = att ? att->tgtUnit.Get() : nullptr;
        Unit* src = att ? att->srcUnit.Get() : nullptr;
        // Overwatch shots are left out, as the description tells the player. A target that already
        // has a forced opponent keeps it, so a second Force Engage neither replaces the first nor
        // lowers the attack again.
        if (!t || !src || att->isOverwatch || t->HasForceEngageTarget()) return att;
        Say(t, "Engaged", 1.0f, 0.4f, 0.1f);
        KVEffect eff = Dispelable(
            "Forced Engage",
            "Forced to attack " + src->unitName + " in the next attack with reduced attack",
            self->type, 1);
        // Stores the attacker's instance number rather than a pointer, so the effect itself does
        // not refer to the unit object.
        eff.forceEngageID = src->instanceID;
        // Half of the target's attack as it stands when the hook runs, fixed from then on: an
        // attack of 40 gives -20.
        eff.attackModifier = -0.5f * t->attack;
        t->ApplyEffect(std::move(eff));
        return att;
    };
}

void InstallDamageBoost(KVAbility& a) {
    KVAbility* self = &a;
    // Replaces the plain ammunition check, because the cast also spends shield. Ammunition is
    // tested first, so a unit lacking both is told about the ammunition. An ability without a
    // caster gets the empty text, which counts as allowed.
    a.availabilityCheck = [self] {
        const Unit* u = Caster(*self);
        if (!u) return std::string();
        if (u->OutOfAmmo()) return std::string("Unit has no ammo");
        // Anything above 0 passes, even a fraction of a point, although the cast deals a full
        // point of shield damage.
        if (u->SH <= 0.0f) return std::string("Unit has insufficient shield");
        return std::string();
    };
    // Calls InstallPrep directly, since InstallAmmoPrep would overwrite the check just set.
    InstallPrep(a);
}

void InstallCripplingShot(KVAbility& a) {
    KVAbility* self = &a;
    InstallOneRoundPrep(a);
    a.attackCallback = [self](AttackPtr att) {
        Unit* t = att ? att->tgtUnit.Get() : nullptr;
        // A target already crippled is left as it is, so repeated hits neither add up the
        // reductions nor renew the duration.
        if (!t || t->IsCrippled()) return att;
        Say(t, "Crippled", 1.0f, 0.4f, 0.1f);
        KVEffect eff = Dispelable(
            "Crippled", "Attack and Defend is reduced by 30%\nCannot use ability", self->icon, 1);
        eff.crippled = true;
        // Shares of the target's values at this moment, kept as fractions: a defend of 25 gives
        // -7.5 and an attack of 50 gives -15. System Shock cuts its shares to whole numbers
        // instead.
        eff.defendModifier = -0.3f * t->defend;
        eff.attackModifier = -0.3f * t->attack;
        t->ApplyEffect(std::move(eff));
        return att;
    };
}

void InstallIonizedShot(KVAbility& a) {
    KVAbility* self = &a;
    InstallAmmoPrep(a);
    a.attackCallback = [self](AttackPtr att) {
        Unit* t = att ? att->tgtUnit.Get() : nullptr;
        // A toss below 0.5 returns the attack unchanged; otherwise the shield is destroyed. The
        // toss is made when the hook runs, not at the cast, so the player cannot know the result
        // beforehand.
        if (!t || engine::Random::Value() < 0.5f) return att;
        Say(t, "Shield Destroyed", 1.0f, 0.4f, 0.1f);
        // Overwrites the attack's shield damage instead of adding to it, and does not touch the
        // unit: a shield of 3 makes damageSH 3. The loss itself is left to the attack that is
        // handed back.
        att->damageSH = KVMath::RoundHalfEven(t->SH);
        HitObj(*self, t->tile.Get());
        return att;
    };
}

void InstallEMRound(KVAbility& a) {
    InstallAmmoPrep(a);
    // Captures nothing, unlike most hooks here, because its texts and icon are fixed and it never
    // reads the ability.
    a.attackCallback = [](AttackPtr att) {
        Unit* t = att ? att->tgtUnit.Get() : nullptr;
        // The same even toss as Ionized Shot: below 0.5 the target escapes the stun and the attack
        // goes on unchanged.
        if (!t || engine::Random::Value() < 0.5f) return att;
        Say(t, "Stunned", 1.0f, 0.4f, 0.1f);
        KVEffect eff = Dispelable("Stunned", "Hit by EM Shot", _EffIcon::Stun, 2);
        eff.stun = true;
        t->ApplyEffect(std::move(eff));
        return att;
    };
}

void InstallIncendiaryRound(KVAbility& a) {
    KVAbility* self = &a;
    InstallOneRoundPrep(a);
    a.attackCallback = [self](AttackPtr att) {
        Unit* t = att ? att->tgtUnit.Get() : nullptr;
        Unit* src = att ? att->srcUnit.Get() : nullptr;
        // The attacker is required as well as the target, since the size of the burn is read from
        // it.
        if (!t || !src) return att;
        Say(t, "Incendiary Round", 1.0f, 0.4f, 0.1f);
        // Read once, when the hook runs. The number goes into both the text and the effect, so the
        // two agree, and later changes to the attacker do not alter a burn already applied.
        const std::int32_t burn = src->incendiaryRoundDmg;
        KVEffect eff =
            Dispelable("Unit's on fire", "Takes " + std::to_string(burn) + " hull damage each turn",
                       self->type, 3);
        // The burn is expressed as a negative gain of hull points: a damage of 4 is stored as -4.
        eff.HPGain = -static_cast<float>(burn);
        t->ApplyEffect(std::move(eff));
        return att;
    };
}

void InstallSystemShock(KVAbility& a) {
    InstallOneRoundPrep(a);
    a.attackCallback = [](AttackPtr att) {
        engine::Log::Info("attackCallback  SystemShock");
        Unit* t = att ? att->tgtUnit.Get() : nullptr;
        // The shock does not stack.
        if (!t || t->IsSystemShocked()) return att;
        Say(t, "System Shocked", 1.0f, 0.4f, 0.1f);
        // Defend and attack are lowered by two separate effects because each has its own icon and
        // length, 2 and 3. Both carry the systemShocked mark, so the target stays marked while
        // either of them lasts.
        KVEffect def =
            Dispelable("System Shocked", "Defend is reduced by 30.", _EffIcon::DefendD, 2);
        def.systemShocked = true;
        // A quarter of the value, cut towards zero, so the fraction falls in the target's favour:
        // a defend of 30 gives -7.5, stored as -7. A value below 4 gives no reduction at all.
        def.defendModifier = std::trunc(-0.25f * t->defend);
        KVEffect atk =
            Dispelable("System Shocked", "Attack is reduced by 30.", _EffIcon::AttackD, 3);
        atk.systemShocked = true;
        // Worked out like the defend part: an attack of 50 gives -12.5, stored as -12.
        atk.attackModifier = std::trunc(-0.25f * t->attack);
        // Both effects are complete before the first is applied, so the defend effect cannot
        // influence the figure used for the attack effect.
        t->ApplyEffect(std::move(def));
        t->ApplyEffect(std::move(atk));
        return att;
    };
}

// The family's catalogue.
// clang-format off
constexpr AbilityKind kKinds[] = {
    {.type = ForceEngage, .name = "Force Engage", .range = 0, .aoe = 0, .target = AllTile, .cost = 0, .cooldown = 0, .uses = 99, .endTurn = false, .afterMove = false, .shoot = false, .finish = 1.5f,
     .desp = "When Activated, next attack will force the target to return fire. Does not work with overwatch.",
     .despB = "", .install = &InstallForceEngage},
    {.type = ChargeShot, .name = "Charged Shot", .range = 0, .aoe = 0, .target = AllTile, .cost = 2, .cooldown = 3, .uses = 99, .endTurn = true, .afterMove = false, .shoot = false, .finish = 1.5f,
     .desp = "Disable all move and start charging weapon, gain 3x damage when attacking in the next turn.",
     .despB = "End turn after use.", .install = &InstallAmmoPrep},
    {.type = DamageBoost, .name = "Damage Boost", .range = 0, .aoe = 0, .target = AllTile, .cost = 0, .cooldown = 3, .uses = 99, .endTurn = false, .afterMove = false, .shoot = false, .finish = 1.5f,
     .desp = "Consume a shield to boost damage by 300% in the next attack.",
     .despB = "Cannot be used after moving.", .install = &InstallDamageBoost},
    {.type = LongShot, .name = "Long Shot", .range = 0, .aoe = 0, .target = AllTile, .cost = 0, .cooldown = 3, .uses = 99, .endTurn = false, .afterMove = false, .shoot = false, .finish = 1.5f,
     .desp = "Increase the damage of next attack based on distance from the target, each tile away from target increase damage by 1",
     .despB = "", .install = &InstallAmmoPrep},
    {.type = CripplingShot, .name = "Crippling Shot", .range = 0, .aoe = 0, .target = AllTile, .cost = 0, .cooldown = 3, .uses = 99, .endTurn = false, .afterMove = false, .shoot = false, .finish = 1.5f,
     .desp = "When activated, the next attack will cripple target for the turn, reducing both it's attack and defence and prevent it from using any ability.",
     .despB = "", .install = &InstallCripplingShot},
    {.type = IonizedShot, .name = "Ionized Shot", .range = 0, .aoe = 0, .target = AllTile, .cost = 0, .cooldown = 3, .uses = 99, .endTurn = false, .afterMove = false, .shoot = false, .finish = 1.5f,
     .desp = "When activated, the next attack causes double damage against shield and has 50% chance to destroy the target's shield entirely.",
     .despB = "", .install = &InstallIonizedShot},
    {.type = EMRound, .name = "EM Charge", .range = 0, .aoe = 0, .target = AllTile, .cost = 0, .cooldown = 4, .uses = 99, .endTurn = false, .afterMove = false, .shoot = false, .finish = 1.5f,
     .desp = "Fire an Electro-Magnetically charged bolt in the next attack. 50% chance to stun the target for the next 2 turns.",
     .despB = "", .install = &InstallEMRound},
    {.type = RapidFire, .name = "Rapid Fire", .range = 0, .aoe = 0, .target = AllTile, .cost = 0, .cooldown = 4, .uses = 99, .endTurn = false, .afterMove = false, .shoot = false, .finish = 1.5f,
     .desp = "Gain one additional attack for current turn at the cost of -15 attack penalty",
     .despB = "", .install = &InstallTwoRoundPrep},
    {.type = AimShot, .name = "Aim Shot", .range = 0, .aoe = 0, .target = AllTile, .cost = 0, .cooldown = 3, .uses = 99, .endTurn = false, .afterMove = false, .shoot = false, .finish = 1.5f,
     .desp = "When Activated, grant 25 Attack and 25% critical chance for the next shot",
     .despB = "", .install = &InstallOneRoundPrep},
    {.type = IncendiaryRound, .name = "Incendiary Shot", .range = 0, .aoe = 0, .target = AllTile, .cost = 0, .cooldown = 4, .uses = 99, .endTurn = false, .afterMove = false, .shoot = false, .finish = 1.5f,
     .desp = "Use incendiary shot at the next attack. Reduce critical chance for 10% but cause 40% weapon damage to the target's hull for the next 2 subsequent turns.",
     .despB = "", .install = &InstallIncendiaryRound},
    {.type = SystemShock, .name = "Shock Attack", .range = 0, .aoe = 0, .target = AllTile, .cost = 0, .cooldown = 3, .uses = 99, .endTurn = false, .afterMove = false, .shoot = false, .finish = 1.5f,
     .desp = "When activated, fire a shot that disrupts target system at the next attack. Reduce target attack and defend by 25% for the next 3 turn.\n\nEffect does not stack.",
     .despB = "", .install = &InstallSystemShock},
    {.type = ChainShot, .name = "Chained Shot", .range = 0, .aoe = 0, .target = AllTile, .cost = 0, .cooldown = 3, .uses = 99, .endTurn = false, .afterMove = false, .shoot = false, .finish = 1.5f,
     .desp = "When activated, the unit will perform 2 attacks on its next target but suffer -15% critical chance. Does not work with overwatch",
     .despB = "", .install = &InstallTwoRoundPrep},
    {.type = FocusFire, .name = "Focus Fire", .range = 0, .aoe = 0, .target = AllTile, .cost = 0, .cooldown = 3, .uses = 99, .endTurn = false, .afterMove = false, .shoot = false, .finish = 1.5f,
     .desp = "When Activated, the next attack is guaranteed to hit but will consumed 2 ammo",
     .despB = "", .install = &InstallTwoRoundPrep},
};
// clang-format on

}  // namespace

// Each type in this catalogue also has a row in kPrepRows, which its installer relies on. Adding
// an ability to the family means adding to both tables, and an attackCallback too if its row marks
// the attack.
std::span<const AbilityKind> AbilityKind::AttackFamily() {
    return kKinds;
}

// The captions are separate from the catalogue names and the texts shown at the cast, so a renamed
// ability has to be changed in each place: EMRound is "EM Charge" in the catalogue, "EM Shot" when
// cast and "EM ROUND" here.
std::string KVAbility::GetAttackDesp(_AbilityType type) {
    switch (type) {
        case _AbilityType::ChargeShot:
            return "CHARGED SHOT";
        case _AbilityType::DamageBoost:
            return "BOOSTED ATTACK";
        case _AbilityType::LongShot:
            return "LONG SHOT";
        case _AbilityType::IonizedShot:
            return "IONIZED SHOT";
        case _AbilityType::EMRound:
            return "EM ROUND";
        case _AbilityType::AimShot:
            return "AIM SHOT";
        // The one type captioned here that has no row in this family's catalogue; the function is
        // static and answers for abilities of any family.
        case _AbilityType::ScatterShot:
            return "SCATTER SHOT";
        case _AbilityType::IncendiaryRound:
            return "INCENDIARY ROUND";
        case _AbilityType::SystemShock:
            return "SYSTEM SHOCK";
        case _AbilityType::ChainShot:
            return "CHAIN SHOT";
        case _AbilityType::FocusFire:
            return "FOCUS FIRE";
        // Also reached by three types of this family, Force Engage, Crippling Shot and Rapid Fire,
        // whose attacks keep the ordinary caption.
        default:
            return "ATTACK";
    }
}

}  // namespace Korvane

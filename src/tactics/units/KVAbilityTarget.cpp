// The abilities cast on one chosen unit: the hacks, the aid protocol, the reboot, the shield
// recharge, the sticky bots, the shield overload and the signal link, with the computer
// player's rating of each target.
#include "tactics/units/AbilityKind.h"
#include "tactics/units/KVAbilityHelpers.h"

#include <optional>
#include <string>
#include <vector>

namespace Korvane {

using namespace AbilityHelpers;

namespace {

// A hack scores most at the edge of the range, where the caster stays farthest from harm.
float EdgeOfRange(const KVAbility& a, Tile* t, Tile* x) {
    // Each tile short of the full range costs 0.15. With a range of 4, a target 4 tiles away
    // scores 2.0 and one next to the caster 2 - 0.15 * 3 = 1.55.
    return 2.0f - 0.15f * static_cast<float>(a.range - GridManager::GetDistance(t, x, false));
}

// ---- The hacks ----

void InstallHack(KVAbility& a) {
    // One installer serves both hacks. The type is read once, at installation, and the result is
    // copied into the effect, so the type must be set before this runs. A type other than
    // HackDefend is treated as the attack hack.
    KVAbility* self = &a;
    const bool defend = a.type == _AbilityType::HackDefend;
    a.targetAvailabilityCheck =
        defend ? TargetCheck(&Unit::IsDefendHacked, "Target defend has already been hacked")
               : TargetCheck(&Unit::IsAttackHacked, "Target attack has already been hacked");
    InstallEffect(a, [self, defend] {
        Unit* u = Caster(*self);
        Unit* t = TargetUnit(*self);
        // Both units are needed, as the caster may speak and the target takes the effect. If
        // either is gone by the time of the cast, nothing happens.
        if (!u || !t) return;
        if (u->isAIUnit) SayPrep(u, "Hacking");
        Say(t, defend ? "-defend" : "-attack", 1.0f, 0.4f, 0.1f);
        KVEffect eff = defend
                           ? Dispelable("Hacked", "Defend is reduced by 50%", _EffIcon::DefendD, 3)
                           : Dispelable("Hacked", "Attack is reduced by 50%", _EffIcon::AttackD, 3);
        // Each branch sets the flag and the modifier of the same stat, so the two hacks stay
        // independent and a unit can carry both.
        if (defend) {
            eff.hackDefend = true;
            // Half of the target's defend at the moment of the cast, kept as a fixed amount: 40
            // gives -20 for the life of the effect.
            eff.defendModifier = -0.5f * t->defend;
        } else {
            eff.hackAttack = true;
            eff.attackModifier = -0.5f * t->attack;
        }
        t->ApplyEffect(std::move(eff));
        HitObj(*self, TargetTile(*self));
    });
    // Lets the computer player score targets through AnalyseAI_Target. The Rate function that goes
    // with each ability is named in its catalogue entry below.
    ScoreTargets(a);
}
// Returns no rating for a tile without a unit or a target already hacked, mirroring the
// availability check so that the computer player does not plan a refused cast. The tile x is
// dereferenced unchecked, so it must not be null.
std::optional<float> RateHackDefend(const KVAbility& a, Tile* t, Tile* x, float bonus) {
    const Unit* v = x->GetUnit();
    if (!v || v->IsDefendHacked()) return std::nullopt;
    return WithStayBonus(EdgeOfRange(a, t, x), bonus);
}
// Kept apart from the defend rating because it tests the other flag: a unit with hacked defend can
// still be rated for an attack hack.
std::optional<float> RateHackWeapon(const KVAbility& a, Tile* t, Tile* x, float bonus) {
    const Unit* v = x->GetUnit();
    if (!v || v->IsAttackHacked()) return std::nullopt;
    return WithStayBonus(EdgeOfRange(a, t, x), bonus);
}

// Combines both reductions in one record under a flag of its own. The availability check asks only
// for that flag, so a target already under one of the single hacks is not refused by it.
void InstallHackProtocol(KVAbility& a) {
    KVAbility* self = &a;
    a.targetAvailabilityCheck = TargetCheck(&Unit::IsHacked, "Target has already been hacked");
    InstallEffect(a, [self] {
        Unit* u = Caster(*self);
        Unit* t = TargetUnit(*self);
        if (!u || !t) return;
        if (u->isAIUnit) SayPrep(u, "Executing");
        Say(t, "hacked", 1.0f, 0.4f, 0.1f);
        KVEffect eff = Dispelable(
            "Hacked", "Attack and Defend is reduced by 50%\nCannot use ability", self->icon, 2);
        // Stands for the ban on abilities named in the text; this function does nothing else to
        // enforce it.
        eff.hacked = true;
        // Both amounts are read before the effect is applied, so each is half of the value the
        // target had at the cast: defend 40 and attack 60 give -20 and -30.
        eff.defendModifier = -0.5f * t->defend;
        eff.attackModifier = -0.5f * t->attack;
        t->ApplyEffect(std::move(eff));
        HitObj(*self, TargetTile(*self));
    });
    ScoreTargets(a);
}
// Same distance score as the other hacks. With a range of 4 the raw score runs from 1.4 at
// distance 0 to 2.0 at the edge, so it is positive and the bonus for staying put is added.
std::optional<float> RateHackProtocol(const KVAbility& a, Tile* t, Tile* x, float bonus) {
    const Unit* v = x->GetUnit();
    if (!v || v->IsHacked()) return std::nullopt;
    return WithStayBonus(EdgeOfRange(a, t, x), bonus);
}

// ---- Support of a friend ----

void InstallAidProtocol(KVAbility& a) {
    // Mirrors the hack protocol with positive amounts, but the target may be the caster itself, so
    // the target is looked up later in the effect.
    KVAbility* self = &a;
    a.targetAvailabilityCheck = TargetCheck(&Unit::IsAided, "Target has already been buffed");
    InstallEffect(a, [self] {
        Unit* u = Caster(*self);
        if (!u) return;
        if (u->isAIUnit) SayPrep(u, "Executing");
        // Must come before the target is looked up. An AI caster that chose itself and then moved
        // would otherwise be sought on the tile it left, and the cast would miss it.
        SelfRedirect(*self, *u);
        Unit* t = TargetUnit(*self);
        if (!t) return;
        Say(t, "Aid Protocol", 1.0f, 0.4f, 0.1f);
        KVEffect eff =
            Dispelable("Aid Protocol", "Attack and Defend is increased by 50%", self->icon, 2);
        eff.aid = true;
        // Computed from the target's values, not the caster's: a defend of 40 gains 20.
        eff.defendModifier = 0.5f * t->defend;
        eff.attackModifier = 0.5f * t->attack;
        t->ApplyEffect(std::move(eff));
        HitObj(*self, TargetTile(*self));
    });
    ScoreTargets(a);
}
// Distance alone ranks the friends that are not yet aided; the state of their hull and shield
// plays no part.
std::optional<float> RateAidProtocol(const KVAbility& a, Tile* t, Tile* x, float bonus) {
    const Unit* v = x->GetUnit();
    if (!v || v->IsAided()) return std::nullopt;
    return WithStayBonus(EdgeOfRange(a, t, x), bonus);
}

// Leaves the removal of effects to the unit's Reboot method. No scoring is installed and the
// catalogue entry names no rating function.
void InstallSystemReboot(KVAbility& a) {
    KVAbility* self = &a;
    // The catalogue lets this be aimed at all tiles, so this check is what refuses one without a
    // unit. It does not look at the unit's faction.
    a.targetAvailabilityCheck = NeedsUnit;
    InstallEffect(a, [self] {
        Unit* u = Caster(*self);
        if (!u) return;
        // The caster is checked first because this takes it by reference, and the target is looked
        // up afterwards so that a caster that moved finds itself on its new tile.
        SelfRedirect(*self, *u);
        Unit* t = TargetUnit(*self);
        if (!t) return;
        Say(t, "System Rebooted", 0.4f, 0.4f, 1.0f);
        t->Reboot();
        HitObj(*self, t->tile.Get());
    });
}

// Restores 2 at once and leaves a one-turn effect that carries another 2, which together make up
// the two turns of the catalogue text.
void InstallRechargeShield(KVAbility& a) {
    KVAbility* self = &a;
    a.targetAvailabilityCheck = [](Tile* t) {
        const Unit* u = t ? t->GetUnit() : nullptr;
        if (!u) return std::string("Invalid target");
        // Checked before the recharging state, so a full shield is reported as full even while an
        // effect is running. A unit without shield capacity is refused here too, as 0 >= 0 holds.
        if (u->SH >= u->SHFull) return std::string("Target's shield is full");
        if (u->IsShieldRecharging()) return std::string("Target's shield is already recharging ");
        return std::string();
    };
    InstallEffect(a, [self] {
        Unit* u = Caster(*self);
        if (!u) return;
        if (u->isAIUnit) Say(u, "Recharge Shield", 0.25f, 1.0f, 0.25f);
        // Needed before the target lookup for the same reason as in the aid protocol: the caster
        // can choose itself and then move.
        SelfRedirect(*self, *u);
        Unit* t = TargetUnit(*self);
        if (!t) return;
        // The first charge may lift the shield above full.
        t->RestoreSH(2.0f, true);
        KVEffect eff =
            Dispelable("Recharging Shield", "Restore 2 shield per turn.", _EffIcon::RShield, 1);
        eff.SHGain = 2.0f;
        // Marks the running recharge, while the line above holds the amount. Both belong in the
        // record before it is moved into ApplyEffect.
        eff.rechargeShield = true;
        t->ApplyEffect(std::move(eff));
        HitObj(*self, t->tile.Get());
    });
    ScoreTargets(a);
}
// Considers only units with shield capacity and at most 40% of it left, and scores the emptiest
// highest: a ratio of 0.25 gives 2.25, one of 0.4 gives 2.1 and one of 0.5 no rating. The caster's
// distance does not count, so the first two parameters are unnamed.
std::optional<float> RateRechargeShield(const KVAbility&, Tile*, Tile* x, float bonus) {
    const Unit* v = x->GetUnit();
    if (v && v->SHFull > 0.0f && v->GetSHRatio() <= 0.4f)
        return WithStayBonus(2.5f - v->GetSHRatio(), bonus);
    return std::nullopt;
}

// Adds flat amounts to the target, so a weak unit gains as much as a strong one. The caster
// receives only the floating text.
void InstallSignalLink(KVAbility& a) {
    KVAbility* self = &a;
    a.targetAvailabilityCheck = TargetCheck(&Unit::IsSignalLinked, "Target has been buffed");
    InstallEffect(a, [self] {
        Unit* u = Caster(*self);
        Unit* t = TargetUnit(*self);
        if (!u || !t) return;
        Say(u, "Signal Link", 0.2f, 1.0f, 1.0f);
        Say(t, "Signal Link", 0.2f, 1.0f, 1.0f);
        KVEffect eff = Dispelable("Buffed by Signal-Link", self->desp, self->type, 2);
        // Overrides the catalogue description passed in the line above with the effect's own text.
        eff.desp = "Attack is increased by 50 and damage is increased by 1";
        eff.attackModifier = 50.0f;
        eff.signalLink = true;
        eff.dmgModifier = 1.0f;
        t->ApplyEffect(std::move(eff));
    });
    // The second argument makes the computer player prefer standing tiles away from the player's
    // units, which the hacks and the other support casts do not ask for.
    ScoreTargets(a, true);
}
// Rates healthy friends higher, with the shield weighing twice as much as the hull, and skips
// units not marked as open to buffs.
std::optional<float> RateSignalLink(const KVAbility&, Tile* t, Tile* x, float bonus) {
    const Unit* v = x->GetUnit();
    if (!v || !v->aiCanBeBuffed || v->IsSignalLinked()) return std::nullopt;
    // Full hull with half a shield gives (1 + 2 * 0.5) / 3 + 0.5, about 1.17; full values in both
    // give 1.5.
    float s = (v->GetHPRatio() + 2.0f * v->GetSHRatio()) / 3.0f + 0.5f;
    // Uses a value stored on the standing tile, which must be filled in before the rating. A
    // distAB of 2 adds 0.5, turning 1.17 into about 1.67.
    if (s > 0.0f) s += 0.25f * t->distAB;
    return WithStayBonus(s, bonus);
}

// ---- Harm to a foe ----

void InstallStickyBot(KVAbility& a) {
    // The damage is a fixed amount in the effect record, so the caster is never looked up and
    // nothing is dealt at the moment of the cast.
    KVAbility* self = &a;
    a.targetAvailabilityCheck = NeedsUnit;
    InstallEffect(a, [self] {
        Unit* t = TargetUnit(*self);
        if (!t) return;
        KVEffect eff = Dispelable("Stick Bot", "Takes 4 hull damage each turn", _EffIcon::Dot, 3);
        // A negative gain is a loss: 4 hull each turn, so 12 over the three turns of the effect
        // unless it is removed earlier.
        eff.HPGain = -4.0f;
        t->ApplyEffect(std::move(eff));
    });
}

// Turns the target's shield against its hull, then disables the shield for a turn. The outcome is
// decided from the values before the damage, because the damage changes them.
void InstallOverloadShield(KVAbility& a) {
    KVAbility* self = &a;
    a.targetAvailabilityCheck = NeedsUnit;
    InstallEffect(a, [self] {
        Unit* t = TargetUnit(*self);
        if (!t) return;
        // A shield at least as strong as the hull destroys the unit; no effect follows.
        const bool lethal = !t->IsSHDisabled() && t->SH >= t->HP;
        // The flash and the hit visual come before the damage, while the target is still on its
        // tile.
        t->ShieldControlFlash(false);
        HitObj(*self, TargetTile(*self));
        // The damage equals the shield strength: shield 3 and hull 5 deal 3 and go on to the
        // disabling effect, while 5 and 5 count as lethal. An empty or already disabled shield
        // deals nothing.
        if (t->SH > 0.0f && !t->IsSHDisabled()) t->ApplyDamage(t->SH, false, false, false, true);
        // Uses the result stored before the damage, so no effect is applied to a unit that has
        // just been destroyed.
        if (lethal) return;
        KVEffect eff =
            Dispelable("Shield Overloaded", "Shield temporarily disabled", _EffIcon::ShieldD, 1);
        // Also reached when no damage was dealt, so a target with an empty shield still gets the
        // disabling effect.
        eff.disableShield = true;
        t->ApplyEffect(std::move(eff));
    });
}

// The family's catalogue.
// clang-format off
constexpr AbilityKind kKinds[] = {
    {.type = HackDefend, .name = "Hack Defend", .range = 4, .aoe = 0, .target = HostileUnit, .cost = 0, .cooldown = 3, .uses = 99, .endTurn = false, .afterMove = false, .shoot = false, .finish = 1.5f,
     .desp = "Hack and reduce a hostile unit defend by 30 for the next 3 turns.",
     .despB = "", .install = &InstallHack, .rate = &RateHackDefend},
    {.type = HackWeapon, .name = "Hack Attack", .range = 4, .aoe = 0, .target = HostileUnit, .cost = 0, .cooldown = 3, .uses = 99, .endTurn = false, .afterMove = false, .shoot = false, .finish = 1.5f,
     .desp = "Hack and reduce a hostile unit attack by 50% for the next 3 turns.",
     .despB = "", .install = &InstallHack, .rate = &RateHackWeapon},
    {.type = HackProtocol, .name = "Hack Protocol", .range = 4, .aoe = 0, .target = HostileUnit, .cost = 1, .cooldown = 3, .uses = 99, .endTurn = false, .afterMove = false, .shoot = false, .finish = 1.5f,
     .desp = "Hack a hostile unit, reduce its attack and defend by 50% and prevent it from using any ability for the next 2 turns.",
     .despB = "", .install = &InstallHackProtocol, .rate = &RateHackProtocol},
    {.type = AidProtocol, .name = "Aid Protocol", .range = 4, .aoe = 0, .target = FriendlyUnit, .cost = 1, .cooldown = 3, .uses = 99, .endTurn = false, .afterMove = false, .shoot = false, .finish = 1.5f,
     .desp = "Buff a friendly unit, increase its attack and defend by 50% for the next 2 turns.",
     .despB = "", .install = &InstallAidProtocol, .rate = &RateAidProtocol},
    {.type = SystemReboot, .name = "System Roboots", .range = 4, .aoe = 0, .target = AllTile, .cost = 1, .cooldown = 1, .uses = 99, .endTurn = false, .afterMove = false, .shoot = false, .finish = 1.5f,
     .desp = "Reset the system on a friendly unit, removes all effects.",
     .despB = "", .install = &InstallSystemReboot},
    {.type = RechargeShield, .name = "Recharge Shield", .range = 4, .aoe = 0, .target = FriendlyUnit, .cost = 1, .cooldown = 4, .uses = 99, .endTurn = true, .afterMove = false, .shoot = false, .finish = 1.5f,
     .desp = "Recharge shield on a friendly unit. Target restores 2 shields each turn for 2 turns. Cannot restore more than starting shield value.",
     .despB = "", .install = &InstallRechargeShield, .rate = &RateRechargeShield},
    {.type = SignalLink, .name = "SignalLink", .range = 4, .aoe = 0, .target = FriendlyUnit, .cost = 0, .cooldown = 3, .uses = 99, .endTurn = true, .afterMove = false, .shoot = false, .finish = 1.5f,
     .desp = "Buff a friendly unit's, increase its attack by 50 and damage by 1",
     .despB = "", .install = &InstallSignalLink, .rate = &RateSignalLink},
    {.type = StickyBot, .name = "Sticky-Bots", .range = 3, .aoe = 0, .target = AllTile, .cost = 2, .cooldown = 5, .uses = 99, .endTurn = true, .afterMove = false, .shoot = true, .finish = 1.5f,
     .desp = "Hit the target with sticky hacker bots that bypass shield. Cause 4 hull damage each turn over the next 3 turns.",
     .despB = "", .install = &InstallStickyBot},
    {.type = OverloadShield, .name = "Overload Shield", .range = 6, .aoe = 0, .target = AllTile, .cost = 2, .cooldown = 4, .uses = 99, .endTurn = true, .afterMove = false, .shoot = false, .finish = 1.5f,
     .desp = "Hack and overload target shield, temporarily disable the target's shield for a turn and damage the target's hull by the amount of shield they have.",
     .despB = "", .install = &InstallOverloadShield},
};
// clang-format on

}  // namespace

// The three entries without a rating function (reboot, sticky bots and shield overload) are also
// those whose installers skip ScoreTargets. An ability that is to be scored per target needs both.
std::span<const AbilityKind> AbilityKind::TargetFamily() {
    return kKinds;
}

}  // namespace Korvane

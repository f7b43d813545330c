// The effects of the ability types when cast, and the changes six of them make to the owner's
// next weapon attack. Every routine reads the cast's target tile; the unit on it may be gone.
#include "tactics/units/KVAbility.h"

#include "core/KVMath.h"
#include "core/KVUnitAI.h"
#include "core/MainControl.h"
#include "encounters/BattleGenerator.h"
#include "presentation/ColorManager.h"
#include "tactics/battle/FactionManager.h"
#include "tactics/battle/GameControl.h"
#include "tactics/grid/GridManager.h"
#include "tactics/grid/Tile.h"
#include "tactics/units/AbilityEffectDB.h"
#include "tactics/units/AttackInstance.h"
#include "tactics/units/KVEffect.h"
#include "tactics/units/Unit.h"

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Random.h"

#include <cmath>
#include <string>
#include <vector>

namespace Korvane {

namespace {

// Turns an ability's type into stored callbacks. InstallEffect fills hitCallback, either from a
// row of the preparation table or from its switch, and then calls InstallAttackHook, which fills
// attackCallback for the types that alter a shot. The lambdas hold the ability's pointer and read
// its caster, target tile and type when they run, so the ability must not move in memory while
// they exist. The two halves meet through the caster: preparing a shot leaves a flagged effect on
// it and, for marked rows, the ability's index, and the hook later works on the attack and its
// target.
const glm::quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

// A floating battle text at the unit's aim point.
void Say(const Unit* u, const std::string& text, float r, float g, float b) {
    // A null unit is skipped, so callers may pass a lookup result unchecked. The alpha is fixed at
    // 1.
    if (u) u->ShowText(text, glm::vec4(r, g, b, 1.0f));
}

// The texts of the abilities that prepare the next attack share one colour.
void SayPrep(const Unit* u, const std::string& text) {
    Say(u, text, 1.0f, 0.8f, 0.4f);
}

// Around a tile: the units on the six tiles next to it; those of the other factions; and the
// units hit by a warhead (the ring, then the one on the tile itself).
std::vector<Unit*> Ring(Tile* tile) {
    return GridManager::GetUnitWithinRange(tile, 1);
}
std::vector<Unit*> HostileRing(Tile* tile, std::int32_t facID) {
    return GridManager::GetFacUnitInRange(tile, 1, facID, 1);
}
std::vector<Unit*> Blast(Tile* tile) {
    std::vector<Unit*> list = Ring(tile);
    // Covers both a null tile and a tile with nobody on it; in either case only the ring is
    // returned. With three neighbours and a unit in the centre the list has four entries.
    if (Unit* centre = tile ? tile->GetUnit() : nullptr) list.push_back(centre);
    return list;
}

// The three overloads differ only in where the icon comes from: an ability type, a general effect
// icon or a sprite. Each passes true as the last constructor argument, so no caller has to
// remember it.
KVEffect Dispelable(std::string n, std::string d, _AbilityType icon, std::int32_t dur) {
    return KVEffect(std::move(n), std::move(d), icon, dur, true);
}
KVEffect Dispelable(std::string n, std::string d, _EffIcon icon, std::int32_t dur) {
    return KVEffect(std::move(n), std::move(d), icon, dur, true);
}
KVEffect Dispelable(std::string n, std::string d, KVEffect::SpritePtr icon, std::int32_t dur) {
    return KVEffect(std::move(n), std::move(d), std::move(icon), dur, true);
}

// One of the abilities that prepare the caster's next attack: a text, one effect on the caster
// carrying the attack's flag, and the effect object at the caster's tile.
struct PrepRow {
    _AbilityType type;
    const char* text;     // none: no text
    // Must agree with InstallAttackHook: the rows with true here are the types that have a case
    // there. A new row with true needs a hook as well.
    bool marksAttack;     // the next attack runs this ability's attack hook
    const char* effName;  // none: the ability's name
    const char* effText;
    std::int32_t duration;
    // A pointer to a member of KVEffect, which lets one shared lambda set a different flag for
    // each row.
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
    // Types outside the table give null, which tells InstallEffect to rely on its switch alone.
    // The returned pointer refers to a constant array, so a callback may keep it.
    for (const PrepRow& row : kPrepRows)
        if (row.type == type) return &row;
    return nullptr;
}

}  // namespace

// Chooses the cast's effect once, by type, and stores it. Everything the effect depends on, such
// as the caster, the tile and the stats, is read only at the cast, because these change between
// installation and use.
void KVAbility::InstallEffect() {
    // The caster at the time of the cast, the cast's tile and what stands on it.
    const auto caster = [this] { return srcUnit.Get(); };
    // Reads the member afresh on each call, so a change made by selfRedirect is seen by the
    // lookups that follow it.
    const auto tgtTile = [this] { return targetTile.Get(); };
    const auto effObj = [this](Tile* at) {
        // A null tile simply shows nothing, so callers can pass a unit's tile without testing it.
        // hitObj keeps the same rule.
        if (at) SpawnEff(AbilityEffectDB::GetEffObj(type), at->GetPos(), kIdentity);
    };
    const auto hitObj = [this](Tile* at) {
        if (at) SpawnEff(AbilityEffectDB::GetHitEffObj(type), at->GetPos(), kIdentity);
    };
    // An AI caster chose its target before moving: a choice of the tile it moved from is
    // itself, now found on its new tile.
    const auto selfRedirect = [this](Unit& u) {
        // The first test stops a missing target from matching a missing previous tile. For a
        // caster that moved from A to B, a target of A becomes B, while a friend's tile C is left
        // alone.
        if (targetTile && targetTile.Get() == u.GetPreviousTile()) targetTile = u.tile.Get();
    };
    // Wraps an effect that returns nothing into a callback that returns 0; the comma runs the
    // effect first. The effect is copied into the callback, so it must capture the local helpers
    // by value: they are gone once InstallEffect returns.
    const auto install = [this](auto&& effect) { hitCallback = [effect] { return effect(), 0; }; };

    // The types in this table have no case in the switch below. If one were added there, its
    // install would replace this one.
    if (const PrepRow* row = FindPrep(type)) {
        install([this, row, caster, effObj] {
            Unit* u = caster();
            if (!u) return;
            Tile* own = u->tile.Get();
            if (row->text) SayPrep(u, row->text);
            // Charged Shot and Damage Boost mark the cast's tile, the caster's own here.
            if (row->objectFirst) effObj(row->type == SystemShock ? own : targetTile.Get());
            // The boost is paid for at once with 1 point of shield damage to the caster, before
            // the effect goes on.
            if (row->type == DamageBoost)
                u->ApplyDamageSH(1.0f, u->GetTargetTPos(), false, false, true);
            if (row->type == RapidFire) GameControl::ReselectUnit();
            // One more action for the second attack: a caster with 1 left goes to 2.
            if (row->type == ChainShot) u->actionRemain += 1;
            // Falls back to the ability's own name, read at the cast. Only System Shock's row
            // supplies a different one.
            KVEffect eff =
                Dispelable(row->effName ? row->effName : name, row->effText, type, row->duration);
            eff.*(row->flag) = true;
            u->ApplyEffect(std::move(eff));
            // Records which ability the next attack belongs to, so that its attackCallback can be
            // found. Rows without a hook skip this and act through their flag alone.
            if (row->marksAttack) u->SetAttackWithAbilityIdx(index);
            if (!row->objectFirst) effObj(own);
        });
    }

    switch (type) {
        // ---- On the caster itself. ----
        case _AbilityType::Reload:
            install([caster] {
                Unit* u = caster();
                if (!u) return;
                SayPrep(u, "Reload");
                // Only the values 1 and 2 count down: 2 becomes 1, 1 becomes 0, and any other
                // value stays as it is. The ammunition is refilled in every case.
                if (u->autoLoader == 1 || u->autoLoader == 2) u->autoLoader -= 1;
                u->ammo = u->ammoFull;
                GameControl::ReselectUnit();
            });
            break;
        case _AbilityType::Overwatch:
            install([caster] {
                Unit* u = caster();
                if (!u) return;
                Say(u, "Overwatch", 1.0f, 0.6f, 0.0f);
                u->Overwatch();
            });
            break;
        case _AbilityType::AuxShield:
            install([caster] {
                Unit* u = caster();
                if (!u) return;
                // The text is shown only for computer-controlled casters; the shield is restored
                // for both sides.
                if (u->isAIUnit) SayPrep(u, "Aux Shield");
                // Passes false where Recharge Shield passes true to go above full.
                u->RestoreSH(4.0f, false);
            });
            break;
        case _AbilityType::Bulwark:
            install([this, caster] {
                Unit* u = caster();
                if (!u) return;
                SayPrep(u, "Bulwark");
                KVEffect eff = Dispelable(name, desp, type, 2);
                // Replaces the ability's own description, passed in just above, with the text for
                // the running effect.
                eff.desp =
                    "Gain immunity to critical hit and 25% defend. All attacks directed towards "
                    "friendly units within range of 2 with be diverted to the unit instead.";
                eff.immuneToCrit = true;
                eff.bulwark = true;
                // An amount, not a percentage, fixed at the cast: a defend of 40 gives a bonus of
                // 10. Later changes to the unit's defend do not alter it.
                eff.defendModifier = 0.25f * u->defend;
                // Has to come before the effect is moved into ApplyEffect, since the local object
                // must not be relied on afterwards.
                eff.SetupCallback();
                u->ApplyEffect(std::move(eff));
            });
            break;
        case _AbilityType::DrawFire:
            install([this, caster] {
                Unit* u = caster();
                if (!u) return;
                KVEffect eff =
                    Dispelable(name, "Defend is doubled and draw all hostile fire", type, 1);
                eff.drawFire = true;
                // Adding the unit's own defend is what doubles it: 30 gets a modifier of 30, for
                // 60 together.
                eff.defendModifier = u->defend;
                eff.SetupCallback();
                u->ApplyEffect(std::move(eff));
            });
            break;
        case _AbilityType::SuppressionField:
            install([this, caster] {
                Unit* u = caster();
                if (!u) return;
                KVEffect eff = Dispelable(name,
                                          "All units within adjacent tiles gain 25% bonus defend "
                                          "takes 50% less damage. Effect is cancelled when unit "
                                          "moves.",
                                          type, 3);
                // Only the caster receives an effect here. The neighbours get none of their own;
                // the flag on the caster stands for the whole field.
                eff.suppression = true;
                eff.SetupCallback();
                u->ApplyEffect(std::move(eff));
            });
            break;
        case _AbilityType::Overdrive:
            install([this, caster, hitObj] {
                Unit* u = caster();
                if (!u) return;
                // The caster pays with its own defend, 40 giving a modifier of -10, and it alone
                // carries the overdrive flag. The buffs for its friends are separate effects
                // without that flag.
                KVEffect own = Dispelable(name, "Defend reduced by 25%", type, 1);
                own.defendModifier = -0.25f * u->defend;
                own.overdrive = true;
                u->ApplyEffect(std::move(own));
                for (Unit* other : FactionManager::GetAllUnitsOfFaction(u->factionID)) {
                    // Skips the caster, which has just received the penalty and must not be buffed
                    // too, and units without a tile, for which no distance can be taken.
                    if (!other || other == u || !other->tile) continue;
                    // Distance 2 still counts; 3 and beyond do not.
                    if (GridManager::GetDistance(u->tile.Get(), other->tile.Get(), false) > 2)
                        continue;
                    KVEffect buff =
                        Dispelable(name, "Overdrive buff - attack increased by 30%", type, 1);
                    // Based on the receiver's attack, not the caster's: a friend with 50 gains 15.
                    buff.attackModifier = 0.3f * other->attack;
                    other->ApplyEffect(std::move(buff));
                    hitObj(other->tile.Get());
                }
            });
            break;

        // ---- Around the caster. ----
        case _AbilityType::Shockwave:
            install([caster, effObj, hitObj] {
                Unit* u = caster();
                if (!u) return;
                effObj(u->tile.Get());
                const float dmg = MainControl::MassDestruction() ? 3.0f : 2.0f;
                // The ring lies around the caster's present tile, not the cast's tile, and the
                // caster's faction decides who is hostile.
                for (Unit* h : HostileRing(u->tile.Get(), u->factionID)) {
                    h->ApplyDamageSH(dmg, h->GetTargetTPos(), false, false, true);
                    KVEffect eff =
                        Dispelable("Shockwaved", "Defend reduced by 20", _EffIcon::DefendD, 2);
                    // A flat 20 points whatever the target's defend, unlike the hacks, which take
                    // a share of it.
                    eff.defendModifier = -20.0f;
                    h->ApplyEffect(std::move(eff));
                    hitObj(h->tile.Get());
                }
            });
            break;
        case _AbilityType::TargetTag:
            install([caster, tgtTile] {
                Unit* u = caster();
                if (!u) return;
                // Here the ring lies around the cast's tile, and a unit standing on that tile
                // itself is not tagged.
                for (Unit* h : HostileRing(tgtTile(), u->factionID)) {
                    Say(h, "Tagged", 1.0f, 0.4f, 0.1f);
                    KVEffect eff = Dispelable(
                        "Tagged",
                        "Attack towards the unit are gain 20 attack and 20% more likely to crit",
                        _EffIcon::Tagged, 2);
                    eff.tagged = true;
                    h->ApplyEffect(std::move(eff));
                }
            });
            break;
        case _AbilityType::ShieldUp:
            install([caster, tgtTile, effObj] {
                Unit* u = caster();
                if (!u) return;
                // The effect object marks the cast's tile, but the distances below are measured
                // from the caster's tile.
                effObj(tgtTile());
                for (Unit* f : FactionManager::GetAllUnitsOfFaction(u->factionID)) {
                    if (!f || !f->tile || !u->tile) continue;
                    // There is no test for the caster as in Overdrive: at distance 0 it is within
                    // range and gains the point as well.
                    if (GridManager::GetDistance(u->tile.Get(), f->tile.Get(), false) <= 2)
                        f->RestoreSH(1.0f, false);
                }
            });
            break;
        case _AbilityType::StasisField:
            install([caster, tgtTile, effObj] {
                Unit* u = caster();
                if (!u) return;
                effObj(u->tile.Get());
                // This ring does not look at factions, so friendly units beside the tile are
                // stunned along with hostile ones.
                for (Unit* v : Ring(tgtTile())) {
                    Say(v, "Stunned", 1.0f, 0.4f, 0.2f);
                    KVEffect eff =
                        Dispelable("Stunned", "Trapped by stasis-field. Takes 2x shield damage",
                                   _EffIcon::Stun, 2);
                    eff.stun = true;
                    eff.dmgSHMultiplier = 2.0f;
                    v->ApplyEffect(std::move(eff));
                }
            });
            break;
        case _AbilityType::SelfDestruct:
            install([this, caster, tgtTile] {
                Unit* u = caster();
                if (!u) return;
                // The ring leaves out the tile's own unit, so a caster on that tile is not hit by
                // its own burst; its end comes from the separate call below.
                for (Unit* v : Ring(tgtTile())) {
                    const std::int32_t dmgSH = engine::Random::Range(2, 3);
                    v->ApplyAttack(AttackInstance::Direct(u, v, dmgSH, 2), false, false);
                    KVEffect eff = Dispelable("Stunned by EMP", "Defend is reduced by 25", type, 2);
                    eff.stun = true;
                    eff.defendModifier = -25.0f;
                    v->ApplyEffect(std::move(eff));
                    Say(v, "stunned", 1.0f, 1.0f, 0.2f);
                }
                // The caster must outlast the loop, because each attack in it is built with the
                // caster as its source.
                u->SelfDestruct();
            });
            break;

        // ---- On one target. ----
        case _AbilityType::HackDefend:
        case _AbilityType::HackWeapon:
            // One effect serves both hacks and tells them apart by the ability's type at the cast.
            // Without a caster or a target nothing happens, not even a text.
            install([this, caster, tgtTile, hitObj] {
                Unit* u = caster();
                Unit* t = tgtTile() ? tgtTile()->GetUnit() : nullptr;
                if (!u || !t) return;
                if (u->isAIUnit) SayPrep(u, "Hacking");
                const bool defend = type == _AbilityType::HackDefend;
                Say(t, defend ? "-defend" : "-attack", 1.0f, 0.4f, 0.1f);
                KVEffect eff =
                    defend ? Dispelable("Hacked", "Defend is reduced by 50%", _EffIcon::DefendD, 3)
                           : Dispelable("Hacked", "Attack is reduced by 50%", _EffIcon::AttackD, 3);
                if (defend) {
                    eff.hackDefend = true;
                    // Half of the present defend as a fixed amount: 40 gives -20. The attack
                    // branch does the same with attack.
                    eff.defendModifier = -0.5f * t->defend;
                } else {
                    eff.hackAttack = true;
                    eff.attackModifier = -0.5f * t->attack;
                }
                t->ApplyEffect(std::move(eff));
                hitObj(tgtTile());
            });
            break;
        case _AbilityType::HackProtocol:
            install([this, caster, tgtTile, hitObj] {
                Unit* u = caster();
                Unit* t = tgtTile() ? tgtTile()->GetUnit() : nullptr;
                if (!u || !t) return;
                if (u->isAIUnit) SayPrep(u, "Executing");
                Say(t, "hacked", 1.0f, 0.4f, 0.1f);
                KVEffect eff = Dispelable(
                    "Hacked", "Attack and Defend is reduced by 50%\nCannot use ability", icon, 2);
                eff.hacked = true;
                // Both amounts are taken before the effect is applied, so neither is influenced by
                // this hack: defend 30 and attack 60 give -15 and -30.
                eff.defendModifier = -0.5f * t->defend;
                eff.attackModifier = -0.5f * t->attack;
                t->ApplyEffect(std::move(eff));
                hitObj(tgtTile());
            });
            break;
        case _AbilityType::AidProtocol:
            install([this, caster, tgtTile, hitObj, selfRedirect] {
                Unit* u = caster();
                if (!u) return;
                if (u->isAIUnit) SayPrep(u, "Executing");
                // Must precede the target lookup. A caster that aimed at itself and then moved
                // would otherwise look for a unit on the tile it left.
                selfRedirect(*u);
                Unit* t = tgtTile() ? tgtTile()->GetUnit() : nullptr;
                if (!t) return;
                Say(t, "Aid Protocol", 1.0f, 0.4f, 0.1f);
                KVEffect eff =
                    Dispelable("Aid Protocol", "Attack and Defend is increased by 50%", icon, 2);
                eff.aid = true;
                eff.defendModifier = 0.5f * t->defend;
                eff.attackModifier = 0.5f * t->attack;
                t->ApplyEffect(std::move(eff));
                hitObj(tgtTile());
            });
            break;
        case _AbilityType::SystemReboot:
            install([caster, tgtTile, hitObj, selfRedirect] {
                Unit* u = caster();
                if (!u) return;
                selfRedirect(*u);
                Unit* t = tgtTile() ? tgtTile()->GetUnit() : nullptr;
                if (!t) return;
                Say(t, "System Rebooted", 0.4f, 0.4f, 1.0f);
                // The reboot takes no arguments and no effect is added here, so this ability has
                // no duration to keep track of.
                t->Reboot();
                hitObj(t->tile.Get());
            });
            break;
        case _AbilityType::RechargeShield:
            install([caster, tgtTile, hitObj, selfRedirect] {
                Unit* u = caster();
                if (!u) return;
                if (u->isAIUnit) Say(u, "Recharge Shield", 0.25f, 1.0f, 0.25f);
                // Redirects first for the same reason as Aid Protocol; the caster's own text needs
                // no target and may come before it.
                selfRedirect(*u);
                Unit* t = tgtTile() ? tgtTile()->GetUnit() : nullptr;
                if (!t) return;
                // The first charge may lift the shield above full.
                t->RestoreSH(2.0f, true);
                KVEffect eff = Dispelable("Recharging Shield", "Restore 2 shield per turn.",
                                          _EffIcon::RShield, 1);
                // Separate from the 2 points given above: those are paid at the cast, these are
                // left to the effect.
                eff.SHGain = 2.0f;
                eff.rechargeShield = true;
                t->ApplyEffect(std::move(eff));
                hitObj(t->tile.Get());
            });
            break;
        case _AbilityType::StickyBot:
            // The caster is not looked up, so the effect goes on even if the caster is gone by
            // then.
            install([tgtTile] {
                Unit* t = tgtTile() ? tgtTile()->GetUnit() : nullptr;
                if (!t) return;
                KVEffect eff =
                    Dispelable("Stick Bot", "Takes 4 hull damage each turn", _EffIcon::Dot, 3);
                // A negative gain is how damage per turn is expressed; the burn of Incendiary
                // Round does the same.
                eff.HPGain = -4.0f;
                t->ApplyEffect(std::move(eff));
            });
            break;
        case _AbilityType::OverloadShield:
            install([tgtTile, hitObj] {
                Unit* t = tgtTile() ? tgtTile()->GetUnit() : nullptr;
                if (!t) return;
                // A shield at least as strong as the hull destroys the unit; no effect follows.
                const bool lethal = !t->IsSHDisabled() && t->SH >= t->HP;
                t->ShieldControlFlash(false);
                hitObj(tgtTile());
                // A shield that is down or disabled deals no damage, but the unit still gets the
                // disabling effect below. With shield 3 and hull 4 the hull takes 3 and the effect
                // follows; with shield 5 and hull 4 the unit takes 5 and the routine ends at the
                // next line.
                if (t->SH > 0.0f && !t->IsSHDisabled())
                    t->ApplyDamage(t->SH, false, false, false, true);
                // The flag was worked out before the damage. Comparing shield and hull here
                // instead would use values the hit has already changed.
                if (lethal) return;
                KVEffect eff = Dispelable("Shield Overloaded", "Shield temporarily disabled",
                                          _EffIcon::ShieldD, 1);
                eff.disableShield = true;
                t->ApplyEffect(std::move(eff));
            });
            break;
        case _AbilityType::DroneRepair:
            install([caster, tgtTile, hitObj] {
                Unit* u = caster();
                if (!u) return;
                // Shown before the target is looked up, so the text appears even when the tile
                // turns out to be empty.
                Say(u, "Repair", 0.25f, 1.0f, 0.25f);
                Unit* t = tgtTile() ? tgtTile()->GetUnit() : nullptr;
                if (!t) return;
                const std::int32_t amount = engine::Random::Range(2, 4);
                // The roll grows with the campaign's progress: a roll of 2 at stage 3 restores 5.
                t->RestoreHP(static_cast<float>(amount + MainControl::GetProgressStage(true)));
                hitObj(t->tile.Get());
            });
            break;
        case _AbilityType::SignalLink:
            install([this, caster, tgtTile] {
                Unit* u = caster();
                Unit* t = tgtTile() ? tgtTile()->GetUnit() : nullptr;
                if (!u || !t) return;
                Say(u, "Signal Link", 0.2f, 1.0f, 1.0f);
                Say(t, "Signal Link", 0.2f, 1.0f, 1.0f);
                KVEffect eff = Dispelable("Buffed by Signal-Link", desp, type, 2);
                eff.desp = "Attack is increased by 50 and damage is increased by 1";
                // Flat amounts, so weak and strong units gain the same 50 attack and 1 damage.
                eff.attackModifier = 50.0f;
                eff.signalLink = true;
                eff.dmgModifier = 1.0f;
                t->ApplyEffect(std::move(eff));
            });
            break;

        // ---- Warheads. ----
        case _AbilityType::CryogenBomb:
            install([tgtTile, hitObj] {
                // Blast takes in the unit on the tile and does not look at factions, so friends
                // near the target are exposed too. The other warheads share this rule.
                for (Unit* v : Blast(tgtTile())) {
                    if (v->IsSHDisabled() || v->SH > 0.0f) {
                        SayPrep(v, "Ineffective");
                        continue;
                    }
                    // Rolled anew for each unit. Mass Destruction adds 2 after the roll, so a 3
                    // becomes 5.
                    const std::int32_t dmg =
                        engine::Random::Range(1, 5) + (MainControl::MassDestruction() ? 2 : 0);
                    v->ApplyDamage(static_cast<float>(dmg), false, false, false, true);
                    // The frozen unit deals half damage, to shields and hulls alike.
                    KVEffect eff =
                        Dispelable("System Freeze", "Damage reduced by 50%", _EffIcon::AttackD, 2);
                    eff.dmgMultiplier = -0.5f;
                    eff.dmgSHMultiplier = -0.5f;
                    v->ApplyEffect(std::move(eff));
                    hitObj(v->tile.Get());
                }
            });
            break;
        case _AbilityType::IonBomb:
            install([tgtTile, hitObj] {
                for (Unit* v : Blast(tgtTile())) {
                    // Without shield points there is nothing to disable, so the unit gets neither
                    // the effect nor the hit object.
                    if (v->SH <= 0.0f) continue;
                    KVEffect eff = Dispelable("Ion-Torpedo'ed", "Shield temporarily disabled",
                                              _EffIcon::ShieldD, 2);
                    eff.disableShield = true;
                    v->ApplyEffect(std::move(eff));
                    v->ShieldControlFlash(false);
                    hitObj(v->tile.Get());
                }
            });
            break;
        case _AbilityType::ClusterBomb:
            install([caster, tgtTile] {
                Unit* u = caster();
                if (!u) return;
                for (Unit* v : Blast(tgtTile())) {
                    // Uses the caster's own damage range, with a new roll for each unit, so two
                    // units in one blast can take different damage. This is why the caster is
                    // required here.
                    const float roll = engine::Random::Range(u->GetDamageMin(), u->GetDamageMax());
                    // Exact halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
                    const auto dmg = static_cast<float>(KVMath::RoundHalfEven(roll));
                    v->ApplyAttack(AttackInstance::Direct(u, v, dmg), false, false);
                }
            });
            break;

        case _AbilityType::SpawnDrone:
            install([this] { SpawnDroneAt(); });
            break;
        default:
            break;
    }
    // Called for every type, whether its effect came from the table or the switch; types without a
    // hook pass through unchanged.
    InstallAttackHook();
}

// Builds the drone in order: pick a kind, clone and adjust it, instantiate the template's object,
// then tie the new unit to tile, stats, colours and faction. Each missing piece ends the routine
// early.
void KVAbility::SpawnDroneAt() {
    Unit* u = srcUnit.Get();
    if (!u) return;
    Say(u, "Deploy Drone", 1.0f, 0.25f, 0.25f);
    // Only the computer's side casts this, so the drone comes from the first faction's kinds
    // and wears the battle's hostile colours; the use is spent even when nothing comes.
    const BattleGenerator::KindPtr kind = BattleGenerator::GetDrone(0);
    Tile* at = targetTile.Get();
    if (!kind || !at) return;
    // A clone takes the deployment changes, so the generator's kind is not altered by one drone
    // and then again by the next.
    const std::shared_ptr<KVUnitAI> copy = kind->Clone();
    copy->ModifyForDeployment(BattleGenerator::GetProgressStage(true));
    const Unit* tmpl = copy->GetUnitTemplate().Get();
    if (!tmpl) return;

    // Placed under the caster's parent, so the drone becomes a sibling of the caster in the scene.
    engine::Object& obj =
        engine::Object::Instantiate(tmpl->GetObject(), u->GetTransform().Parent());
    obj.GetTransform().SetPosition(at->GetPos());
    obj.GetTransform().SetEulerAngles(glm::vec3(0.0f, -120.0f, 0.0f));
    obj.SetActive(true);
    Unit* drone = obj.GetComponent<Unit>();
    if (!drone) return;
    drone->factionID = u->factionID;
    // Set together with the tile's own link on the next line; code that starts from the tile and
    // code that starts from the unit must agree on who stands where.
    drone->tile = at;
    at->SetUnit(drone);
    drone->SetKVAIUnit(*copy);
    const std::int32_t fac = BattleGenerator::GetCurrentFaction();
    drone->SetMainColor(ColorManager::GetHostileColor1(fac), true);
    drone->SetAltColor(ColorManager::GetHostileColor2(fac));
    // The faction list gets the drone last, once its tile, stats and colours are set, so nothing
    // that walks the list meets a half-prepared unit.
    FactionManager::InsertUnit(drone, u->factionID);
}

// Each hook receives the attack and returns the same pointer on every path, including a null one,
// so the caller can go on with the result. Only Ionized Shot changes the attack itself; the others
// put effects on the target.
void KVAbility::InstallAttackHook() {
    switch (type) {
        case _AbilityType::ForceEngage:
            attackCallback = [this](AttackPtr att) {
                Unit* t = att ? att->tgtUnit.Get() : nullptr;
                Unit* src = att ? att->srcUnit.Get() : nullptr;
                // Shots fired on overwatch do not engage, and a target already forced to attack
                // someone keeps that first opponent.
                if (!t || !src || att->isOverwatch || t->HasForceEngageTarget()) return att;
                Say(t, "Engaged", 1.0f, 0.4f, 0.1f);
                KVEffect eff = Dispelable(
                    "Forced Engage",
                    "Forced to attack " + src->unitName + " in the next attack with reduced attack",
                    type, 1);
                // The effect remembers the shooter by number, not by pointer, so it cannot be left
                // pointing at a destroyed unit.
                eff.forceEngageID = src->instanceID;
                eff.attackModifier = -0.5f * t->attack;
                t->ApplyEffect(std::move(eff));
                return att;
            };
            break;
        case _AbilityType::CripplingShot:
            attackCallback = [this](AttackPtr att) {
                Unit* t = att ? att->tgtUnit.Get() : nullptr;
                // A target already crippled is left alone, so the 30% reductions are not applied a
                // second time on top of each other.
                if (!t || t->IsCrippled()) return att;
                Say(t, "Crippled", 1.0f, 0.4f, 0.1f);
                KVEffect eff = Dispelable(
                    "Crippled", "Attack and Defend is reduced by 30%\nCannot use ability", icon, 1);
                eff.crippled = true;
                eff.defendModifier = -0.3f * t->defend;
                eff.attackModifier = -0.3f * t->attack;
                t->ApplyEffect(std::move(eff));
                return att;
            };
            break;
        case _AbilityType::IonizedShot:
            attackCallback = [this](AttackPtr att) {
                Unit* t = att ? att->tgtUnit.Get() : nullptr;
                // Rolls below 0.5 change nothing: 0.3 leaves the attack as it was, 0.7 goes on to
                // break the shield.
                if (!t || engine::Random::Value() < 0.5f) return att;
                Say(t, "Shield Destroyed", 1.0f, 0.4f, 0.1f);
                // Replaces the attack's shield damage instead of adding to it: a shield of 4 gets
                // exactly 4, whatever the weapon had rolled.
                att->damageSH = KVMath::RoundHalfEven(t->SH);
                if (Tile* at = t->tile.Get())
                    SpawnEff(AbilityEffectDB::GetHitEffObj(type), at->GetPos(), kIdentity);
                return att;
            };
            break;
        case _AbilityType::EMRound:
            attackCallback = [](AttackPtr att) {
                Unit* t = att ? att->tgtUnit.Get() : nullptr;
                // The same even chance as Ionized Shot, with its own roll. The attack goes on
                // unchanged whether or not the stun takes hold.
                if (!t || engine::Random::Value() < 0.5f) return att;
                Say(t, "Stunned", 1.0f, 0.4f, 0.1f);
                KVEffect eff = Dispelable("Stunned", "Hit by EM Shot", _EffIcon::Stun, 2);
                eff.stun = true;
                t->ApplyEffect(std::move(eff));
                return att;
            };
            break;
        case _AbilityType::IncendiaryRound:
            attackCallback = [this](AttackPtr att) {
                Unit* t = att ? att->tgtUnit.Get() : nullptr;
                Unit* src = att ? att->srcUnit.Get() : nullptr;
                if (!t || !src) return att;
                Say(t, "Incendiary Round", 1.0f, 0.4f, 0.1f);
                // Read from the shooter at the hit and used for both the text and the gain, so the
                // two agree: 6 gives "Takes 6 hull damage each turn" and a gain of -6.
                const std::int32_t burn = src->incendiaryRoundDmg;
                KVEffect eff =
                    Dispelable("Unit's on fire",
                               "Takes " + std::to_string(burn) + " hull damage each turn", type, 3);
                eff.HPGain = -static_cast<float>(burn);
                t->ApplyEffect(std::move(eff));
                return att;
            };
            break;
        case _AbilityType::SystemShock:
            attackCallback = [](AttackPtr att) {
                engine::Log::Info("attackCallback  SystemShock");
                Unit* t = att ? att->tgtUnit.Get() : nullptr;
                // The shock does not stack.
                if (!t || t->IsSystemShocked()) return att;
                Say(t, "System Shocked", 1.0f, 0.4f, 0.1f);
                // Two effects, one for each stat, because they run for different lengths and show
                // different icons. Both carry the flag tested above, so the target counts as
                // shocked while either remains.
                KVEffect def =
                    Dispelable("System Shocked", "Defend is reduced by 30.", _EffIcon::DefendD, 2);
                def.systemShocked = true;
                // Truncation drops the fraction towards zero, so a defend of 30 gives -7.5 and
                // then -7.
                def.defendModifier = std::trunc(-0.25f * t->defend);
                KVEffect atk =
                    Dispelable("System Shocked", "Attack is reduced by 30.", _EffIcon::AttackD, 3);
                atk.systemShocked = true;
                atk.attackModifier = std::trunc(-0.25f * t->attack);
                // Both effects are complete before the first is applied, so the attack reduction
                // is worked out from the unit as it was before the shock.
                t->ApplyEffect(std::move(def));
                t->ApplyEffect(std::move(atk));
                return att;
            };
            break;
        default:
            break;
    }
}

}  // namespace Korvane

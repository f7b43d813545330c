// The abilities that act around the caster: the shockwave, target tagging, the shield pulse to
// the allies near it and the stasis field.
#include "core/MainControl.h"
#include "tactics/battle/FactionManager.h"
#include "tactics/units/AbilityKind.h"
#include "tactics/units/KVAbilityHelpers.h"

#include <string>

namespace Korvane {

using namespace AbilityHelpers;

namespace {

// The effect and the scorer keep a raw pointer to the ability. That holds because a KVAbility
// cannot be copied, so the pointer never refers to a different object from the one set up here.
void InstallShockwave(KVAbility& a) {
    KVAbility* self = &a;
    // The option as it stands when the ability is made.
    a.desp = std::string("Shock all adjacent units, causing ") +
             (MainControl::MassDestruction() ? "3" : "2") +
             " shield damage and reduce target's defend by 20 for the next 2 turns.";
    // The damage reads the option again at each cast, while the text above was fixed at set-up.
    // Changing the option in between alters the damage (2 or 3) but not the description.
    InstallEffect(a, [self] {
        Unit* u = Caster(*self);
        if (!u) return;
        EffObj(*self, u->tile.Get());
        const float dmg = MainControl::MassDestruction() ? 3.0f : 2.0f;
        for (Unit* h : HostileRing(u->tile.Get(), u->factionID)) {
            h->ApplyDamageSH(dmg, h->GetTargetTPos(), false, false, true);
            KVEffect eff = Dispelable("Shockwaved", "Defend reduced by 20", _EffIcon::DefendD, 2);
            // A flat change rather than a share of the target's own value: a defend of 50 and one
            // of 10 both get -20.
            eff.defendModifier = -20.0f;
            h->ApplyEffect(std::move(eff));
            HitObj(*self, h->tile.Get());
        }
    });
    // AnalyseAI_Self weighs the caster's tile as well as the ring for this type. Standing still
    // beside one hostile scores 0.75 - 0.4 = 0.35 and is kept; one more friend in the ring makes
    // it -0.05 and the tile is dropped.
    a.analyseAI = [self](const std::vector<Tile*>& walk) { return self->AnalyseAI_Self(walk); };
}

void InstallTargetTag(KVAbility& a) {
    KVAbility* self = &a;
    InstallEffect(a, [self] {
        Unit* u = Caster(*self);
        if (!u) return;
        for (Unit* h : HostileRing(TargetTile(*self), u->factionID)) {
            Say(h, "Tagged", 1.0f, 0.4f, 0.1f);
            // The effect carries only the tagged flag and no modifier, so the bonus of 20 named in
            // the text is not a number set here.
            KVEffect eff = Dispelable(
                "Tagged", "Attack towards the unit are gain 20 attack and 20% more likely to crit",
                _EffIcon::Tagged, 2);
            eff.tagged = true;
            h->ApplyEffect(std::move(eff));
        }
    });
}

void InstallShieldUp(KVAbility& a) {
    KVAbility* self = &a;
    InstallEffect(a, [self] {
        Unit* u = Caster(*self);
        if (!u) return;
        EffObj(*self, TargetTile(*self));
        // The reach of 2 tiles is written in this loop, not in the catalogue row, where range 0
        // only makes the cast take effect at once. A friend 2 tiles away gains 1 shield, one 3
        // tiles away nothing. A new reach must be changed here and in the row's text.
        for (Unit* f : FactionManager::GetAllUnitsOfFaction(u->factionID)) {
            if (!f || !f->tile || !u->tile) continue;
            if (GridManager::GetDistance(u->tile.Get(), f->tile.Get(), false) <= 2)
                f->RestoreSH(1.0f, false);
        }
    });
}

void InstallStasisField(KVAbility& a) {
    KVAbility* self = &a;
    InstallEffect(a, [self] {
        Unit* u = Caster(*self);
        if (!u) return;
        EffObj(*self, u->tile.Get());
        // Unlike the shockwave and the tagging, this ring is taken without a faction, so friends
        // standing in it are stunned too.
        for (Unit* v : Ring(TargetTile(*self))) {
            Say(v, "Stunned", 1.0f, 0.4f, 0.2f);
            KVEffect eff = Dispelable("Stunned", "Trapped by stasis-field. Takes 2x shield damage",
                                      _EffIcon::Stun, 2);
            eff.stun = true;
            eff.dmgSHMultiplier = 2.0f;
            v->ApplyEffect(std::move(eff));
        }
    });
}

// The family's catalogue.
// clang-format off
constexpr AbilityKind kKinds[] = {
    {.type = Shockwave, .name = "Shockwave", .range = 0, .aoe = 0, .target = AllTile, .cost = 1, .cooldown = 4, .uses = 99, .endTurn = true, .afterMove = false, .shoot = false, .finish = 1.5f,
     .desp = nullptr,
     .despB = "", .install = &InstallShockwave},
    {.type = TargetTag, .name = "Target Tag", .range = 0, .aoe = 0, .target = AllTile, .cost = 1, .cooldown = 3, .uses = 99, .endTurn = true, .afterMove = false, .shoot = false, .finish = 1.5f,
     .desp = "Tag all adjacent hostiles for the next 2 turns. All attack directed towards them gained 20 attack bonus and 20% critical bonus.",
     .despB = "End turn after use.", .install = &InstallTargetTag},
    {.type = ShieldUp, .name = "Shield Up", .range = 0, .aoe = 0, .target = AllTile, .cost = 1, .cooldown = 5, .uses = 99, .endTurn = true, .afterMove = false, .shoot = false, .finish = 1.5f,
     .desp = "All friendly units within the range of 2 gain one additional shield. Cannot restore more than starting shield value.",
     .despB = "", .install = &InstallShieldUp},
    {.type = StasisField, .name = "Stasis Field", .range = 0, .aoe = 1, .target = AllTile, .cost = 1, .cooldown = 5, .uses = 99, .endTurn = true, .afterMove = false, .shoot = false, .finish = 1.5f,
     .desp = "Generate a stasis field which stuns all units in adjacent tiles for two turns. While stunned, the target takes 2x shield damage.",
     .despB = "End turn after use.", .install = &InstallStasisField},
};
// clang-format on

}  // namespace

// The span views a constant array that lives as long as the program, so it may be kept. A new
// ability needs a row with its installer, and designated initialisers must follow the order in
// which AbilityKind declares its members.
std::span<const AbilityKind> AbilityKind::AreaFamily() {
    return kKinds;
}

}  // namespace Korvane

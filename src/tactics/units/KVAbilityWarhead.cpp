// The warheads, shot at a tile and bursting over it and its ring: the cryo-torpedo, the
// ion-torpedo and the cluster bomb, with the computer player's rating of each aim.
#include "core/KVMath.h"
#include "core/MainControl.h"
#include "tactics/units/AbilityKind.h"
#include "tactics/units/AttackInstance.h"
#include "tactics/units/KVAbilityHelpers.h"

#include "platform/Random.h"

#include <optional>
#include <string>
#include <vector>

namespace Korvane {

using namespace AbilityHelpers;

namespace {

// The units on a tile's six neighbours, then (when asked) the one on the tile itself, as they
// stand now.
std::vector<Unit*> UnitsAround(Tile* x, bool withCentre) {
    std::vector<Unit*> list;
    for (Tile* n : x->GetNeighbourList(false))
        if (Unit* v = n->GetUnit()) list.push_back(v);
    if (withCentre)
        if (Unit* v = x->GetUnit()) list.push_back(v);
    return list;
}

bool Hostile(const KVAbility& a, const Unit* v) {
    return v->factionID != Caster(a)->factionID;
}

void InstallCryogenBomb(KVAbility& a) {
    KVAbility* self = &a;
    a.desp = std::string("A warhead aims to freeze target's sub-system, causing ") +
             (MainControl::MassDestruction() ? "3-6" : "1-4") +
             " damage and limit their damage output by 50% for two turns. Ineffective against "
             "shield.";
    InstallEffect(a, [self] {
        for (Unit* v : Blast(TargetTile(*self))) {
            if (v->IsSHDisabled() || v->SH > 0.0f) {
                SayPrep(v, "Ineffective");
                continue;
            }
            const std::int32_t dmg =
                engine::Random::Range(1, 5) + (MainControl::MassDestruction() ? 2 : 0);
            v->ApplyDamage(static_cast<float>(dmg), false, false, false, true);
            // The frozen unit deals half damage, to shields and hulls alike.
            KVEffect eff =
                Dispelable("System Freeze", "Damage reduced by 50%", _EffIcon::AttackD, 2);
            eff.dmgMultiplier = -0.5f;
            eff.dmgSHMultiplier = -0.5f;
            v->ApplyEffect(std::move(eff));
            HitObj(*self, v->tile.Get());
        }
    });
    ScoreTargets(a);
}
// Worth it only against hulls without a shield.
std::optional<float> RateCryogenBomb(const KVAbility& a, Tile*, Tile* x, float bonus) {
    float s = 0.0f;
    for (const Unit* w : UnitsAround(x, true))
        if (w->SH <= 0.0f) s += Hostile(a, w) ? 1.5f : -1.0f;
    return WithStayBonus(s, bonus);
}

void InstallIonBomb(KVAbility& a) {
    KVAbility* self = &a;
    InstallEffect(a, [self] {
        for (Unit* v : Blast(TargetTile(*self))) {
            if (v->SH <= 0.0f) continue;
            KVEffect eff =
                Dispelable("Ion-Torpedo'ed", "Shield temporarily disabled", _EffIcon::ShieldD, 2);
            eff.disableShield = true;
            v->ApplyEffect(std::move(eff));
            v->ShieldControlFlash(false);
            HitObj(*self, v->tile.Get());
        }
    });
    ScoreTargets(a);
}
// Every hostile unit in the burst counts, and more when they outnumber the friends in it.
std::optional<float> RateIonBomb(const KVAbility& a, Tile*, Tile* x, float bonus) {
    float s = 0.0f;
    std::int32_t n = 0;
    for (const Unit* w : UnitsAround(x, true)) {
        s += Hostile(a, w) ? 1.0f : -0.75f;
        n += Hostile(a, w) ? 1 : -1;
    }
    float score = WithStayBonus(s, bonus);
    if (n >= 2) score += 0.75f * static_cast<float>(n);
    return score;
}

void InstallClusterBomb(KVAbility& a) {
    KVAbility* self = &a;
    InstallEffect(a, [self] {
        Unit* u = Caster(*self);
        if (!u) return;
        for (Unit* v : Blast(TargetTile(*self))) {
            const float roll = engine::Random::Range(u->GetDamageMin(), u->GetDamageMax());
            const auto dmg = static_cast<float>(KVMath::RoundHalfEven(roll));
            v->ApplyAttack(AttackInstance::Direct(u, v, dmg), false, false);
        }
    });
    ScoreTargets(a);
}
// A hostile unit on the tile itself counts most; fewer than two hostile units around it is
// not worth the bomb.
std::optional<float> RateClusterBomb(const KVAbility& a, Tile*, Tile* x, float bonus) {
    const Unit* v = x->GetUnit();
    float s = v && Hostile(a, v) ? 1.1f : 0.0f;
    std::int32_t h = 0;
    for (const Unit* w : UnitsAround(x, false)) {
        s += Hostile(a, w) ? 0.75f : -0.4f;
        if (Hostile(a, w)) ++h;
    }
    float score = WithStayBonus(s, bonus);
    if (score > 0.0f && h < 2) score = 0.0f;
    return score;
}

// The family's catalogue.
// clang-format off
constexpr AbilityKind kKinds[] = {
    {.type = CryogenBomb, .name = "Cryo-Torpedo", .range = 4, .aoe = 1, .target = AllTile, .cost = 2, .cooldown = 4, .uses = 99, .endTurn = true, .afterMove = true, .shoot = true, .finish = 1.5f,
     .desp = nullptr,
     .despB = "Cannot be used after moving. End turn after use.", .install = &InstallCryogenBomb, .rate = &RateCryogenBomb},
    {.type = IonBomb, .name = "Ion-Torpedo", .range = 4, .aoe = 1, .target = AllTile, .cost = 2, .cooldown = 5, .uses = 99, .endTurn = true, .afterMove = true, .shoot = true, .finish = 1.5f,
     .desp = "A warhead that releases ionized charges, temporarily disable all target's shields within range for 2 turns.",
     .despB = "Cannot be used after moving. End turn after use.", .install = &InstallIonBomb, .rate = &RateIonBomb},
    {.type = ClusterBomb, .name = "Cluster Bomb", .range = 4, .aoe = 1, .target = AllTile, .cost = 2, .cooldown = 4, .uses = 99, .endTurn = true, .afterMove = true, .shoot = true, .finish = 1.5f,
     .desp = "Launch a cluster bomb, causing weapon damage to all unit in the area of effect.",
     .despB = "Cannot be used after moving. End turn after use.", .install = &InstallClusterBomb, .rate = &RateClusterBomb},
};
// clang-format on

}  // namespace

std::span<const AbilityKind> AbilityKind::WarheadFamily() {
    return kKinds;
}

}  // namespace Korvane

#pragma once

// The small pieces the ability families share (the KVAbility<Family>.cpp sources): the cast's
// caster, tile and target, the visuals placed at a tile, floating battle texts, the units
// around a tile, the effect records the abilities apply and the common checks. Each reads the
// ability when it is called, never when it is installed: the owner is bound after the set-up,
// and the tile is the one of the cast in progress.
#include "tactics/grid/GridManager.h"
#include "tactics/grid/Tile.h"
#include "tactics/units/AbilityEffectDB.h"
#include "tactics/units/KVAbility.h"
#include "tactics/units/KVEffect.h"
#include "tactics/units/Unit.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Korvane::AbilityHelpers {

inline const glm::quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

// The caster at the time of the cast, the cast's tile and the unit standing on it.
inline Unit* Caster(const KVAbility& a) {
    return a.srcUnit.Get();
}
inline Tile* TargetTile(const KVAbility& a) {
    return a.targetTile.Get();
}
inline Unit* TargetUnit(const KVAbility& a) {
    Tile* t = TargetTile(a);
    return t ? t->GetUnit() : nullptr;
}

// The type's cast and hit visuals at a tile (nothing without a tile).
inline void EffObj(const KVAbility& a, Tile* at) {
    if (at) a.SpawnEff(AbilityEffectDB::GetEffObj(a.type), at->GetPos(), kIdentity);
}
inline void HitObj(const KVAbility& a, Tile* at) {
    if (at) a.SpawnEff(AbilityEffectDB::GetHitEffObj(a.type), at->GetPos(), kIdentity);
}

// An AI caster chose its target before moving: a choice of the tile it moved from is itself,
// now found on its new tile.
inline void SelfRedirect(KVAbility& a, Unit& u) {
    if (a.targetTile && a.targetTile.Get() == u.GetPreviousTile()) a.targetTile = u.tile.Get();
}

// The computer player scores the cast on each unit it may target from anywhere it may stand;
// with awayFromPlayer (the supporting casts) it prefers tiles away from the player's units.
inline void ScoreTargets(KVAbility& a, bool awayFromPlayer = false) {
    KVAbility* self = &a;
    a.analyseAI = [self, awayFromPlayer](const std::vector<Tile*>& walk) {
        return self->AnalyseAI_Target(walk, awayFromPlayer);
    };
}

// The effect when cast.
template <typename Effect>
void InstallEffect(KVAbility& a, Effect effect) {
    a.hitCallback = [effect] { return effect(), 0; };
}

// A floating battle text at the unit's aim point.
inline void Say(const Unit* u, const std::string& text, float r, float g, float b) {
    if (u) u->ShowText(text, glm::vec4(r, g, b, 1.0f));
}
// The texts of the abilities that prepare the next attack share one colour.
inline void SayPrep(const Unit* u, const std::string& text) {
    Say(u, text, 1.0f, 0.8f, 0.4f);
}

// Around a tile: the units on the six tiles next to it; those of the other factions; and the
// units hit by a warhead (the ring, then the one on the tile itself).
inline std::vector<Unit*> Ring(Tile* tile) {
    return GridManager::GetUnitWithinRange(tile, 1);
}
inline std::vector<Unit*> HostileRing(Tile* tile, std::int32_t facID) {
    return GridManager::GetFacUnitInRange(tile, 1, facID, 1);
}
inline std::vector<Unit*> Blast(Tile* tile) {
    std::vector<Unit*> list = Ring(tile);
    if (Unit* centre = tile ? tile->GetUnit() : nullptr) list.push_back(centre);
    return list;
}

// An effect that a dispel removes.
inline KVEffect Dispelable(std::string n, std::string d, _AbilityType icon, std::int32_t dur) {
    return KVEffect(std::move(n), std::move(d), icon, dur, true);
}
inline KVEffect Dispelable(std::string n, std::string d, _EffIcon icon, std::int32_t dur) {
    return KVEffect(std::move(n), std::move(d), icon, dur, true);
}
inline KVEffect Dispelable(std::string n, std::string d, KVEffect::SpritePtr icon,
                           std::int32_t dur) {
    return KVEffect(std::move(n), std::move(d), std::move(icon), dur, true);
}

// The common checks. Refused without ammunition; the shared check of the abilities that
// change the next attack; a check on the unit standing on the chosen tile, where a tile
// without one is refused so that no cast is spent on nothing; and that refusal alone.
inline std::function<std::string()> AmmoCheck(const KVAbility& a, const char* text) {
    const KVAbility* self = &a;
    return [self, text] {
        const Unit* u = Caster(*self);
        return u && u->OutOfAmmo() ? std::string(text) : std::string();
    };
}
inline std::function<std::string()> AttackCheck(const KVAbility& a, std::int32_t minAmmo) {
    const KVAbility* self = &a;
    return [self, minAmmo] { return self->AttackBuffAvaiCheck(minAmmo); };
}
inline std::function<std::string(Tile*)> TargetCheck(bool (Unit::*has)() const, const char* text) {
    return [has, text](Tile* t) {
        const Unit* u = t ? t->GetUnit() : nullptr;
        if (!u) return std::string("Invalid target");
        return (u->*has)() ? std::string(text) : std::string();
    };
}
inline std::string NeedsUnit(Tile* t) {
    return t && t->GetUnit() ? std::string() : std::string("Invalid target");
}

// The computer player's score of one target with the bonus for casting without moving, which
// counts only for a target worth casting at.
inline float WithStayBonus(float raw, float stayBonus) {
    return raw > 0.0f ? raw + stayBonus : raw;
}

}  // namespace Korvane::AbilityHelpers

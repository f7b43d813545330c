// How the computer player scores the abilities it may use: each scorer answers one candidate
// action (where to stand, the tiles it may aim at, how much it wants it) or none.
#include "tactics/units/KVAbility.h"

#include "tactics/battle/FactionManager.h"
#include "tactics/grid/GridManager.h"
#include "tactics/grid/Tile.h"
#include "tactics/units/Unit.h"

#include "platform/Random.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <optional>
#include <vector>

namespace Korvane {

namespace {

using ActionPtr = KVAbility::ActionPtr;

// The bonus for casting without moving: a coin toss per candidate tile, kept only for the
// unit's own tile.
float StayBonus(const Tile* candidate, const Unit& u, float bonus) {
    const bool heads = engine::Random::Value() < 0.5f;
    return heads && candidate == u.tile.Get() ? bonus : 0.0f;
}

// One of the best-scoring candidates, drawn at random; none when there is none.
ActionPtr PickBest(std::vector<ActionPtr> candidates, float best) {
    std::erase_if(candidates, [best](const ActionPtr& a) { return a->score < best; });
    if (candidates.empty()) return nullptr;
    const auto n = static_cast<std::int32_t>(candidates.size());
    return candidates[static_cast<std::size_t>(engine::Random::Range(0, n))];
}

// The units on a tile's six neighbours, then (when asked) the one on the tile itself.
std::vector<Unit*> UnitsAround(Tile* x, bool withCentre) {
    std::vector<Unit*> list;
    for (Tile* n : x->GetNeighbourList(false))
        if (Unit* v = n->GetUnit()) list.push_back(v);
    if (withCentre)
        if (Unit* v = x->GetUnit()) list.push_back(v);
    return list;
}

}  // namespace

void KVAbility::InstallScorer() {
    switch (type) {
        case _AbilityType::AuxShield:
            analyseAI = [this](const std::vector<Tile*>&) { return AnalyseAI_AuxShield(); };
            break;
        case _AbilityType::Shockwave:
        case _AbilityType::SelfDestruct:
            analyseAI = [this](const std::vector<Tile*>& walk) { return AnalyseAI_Self(walk); };
            break;
        case _AbilityType::HackDefend:
        case _AbilityType::HackWeapon:
        case _AbilityType::HackProtocol:
        case _AbilityType::AidProtocol:
        case _AbilityType::RechargeShield:
        case _AbilityType::CryogenBomb:
        case _AbilityType::IonBomb:
        case _AbilityType::ClusterBomb:
            analyseAI = [this](const std::vector<Tile*>& walk) {
                return AnalyseAI_Target(walk, false);
            };
            break;
        case _AbilityType::DroneRepair:
            // A repair that is possible at all is nearly always taken.
            analyseAI = [this](const std::vector<Tile*>& walk) {
                ActionPtr action = AnalyseAI_Target(walk, true);
                if (action) action->score = 100.0f;
                return action;
            };
            break;
        case _AbilityType::SignalLink:
            analyseAI = [this](const std::vector<Tile*>& walk) {
                return AnalyseAI_Target(walk, true);
            };
            break;
        case _AbilityType::SpawnDrone:
            analyseAI = [this](const std::vector<Tile*>&) { return AnalyseAI_Spawn(); };
            break;
        default:
            break;
    }
}

KVAbility::ActionPtr KVAbility::AnalyseAI_AuxShield() const {
    const Unit* u = srcUnit.Get();
    if (!u || u->SHFull <= 0.0f) return nullptr;
    auto action = std::make_shared<AIManager::Action>(u->tile.Get(), index);
    action->tgtTileList.emplace_back(u->tile.Get());
    action->score = 2.0f * (1.0f - u->SH / u->SHFull);
    return action;
}

KVAbility::ActionPtr KVAbility::AnalyseAI_Spawn() const {
    const Unit* u = srcUnit.Get();
    if (!u || !u->tile) return nullptr;
    auto action = std::make_shared<AIManager::Action>(u->tile.Get(), index);
    for (Tile* n : u->tile->GetNeighbourList(false)) {
        if (!n->walkable || n->GetUnit() || n->collectible) continue;
        action->tgtTileList.emplace_back(n);
        action->tgtTileList.back().score = 1.1f;
    }
    if (action->tgtTileList.empty()) return nullptr;
    action->score = 1.1f;
    return action;
}

KVAbility::ActionPtr KVAbility::AnalyseAI_Self(const std::vector<Tile*>& walkable) const {
    const Unit* u = srcUnit.Get();
    if (!u) return nullptr;
    std::vector<ActionPtr> candidates;
    float best = 0.0f;
    for (Tile* t : walkable) {
        if (!t) continue;
        auto action = std::make_shared<AIManager::Action>(t, index);
        action->tgtTileList.emplace_back(t);
        const float bonus = StayBonus(t, *u, 0.15f);
        std::vector<Tile*> counted;
        if (type == _AbilityType::SelfDestruct || type == _AbilityType::Shockwave)
            counted = t->GetNeighbourList(false);
        if (type == _AbilityType::Shockwave) counted.push_back(t);
        // Units count where they stand now, the caster too (as a friend).
        float s = 0.0f;
        for (const Tile* c : counted)
            if (const Unit* v = c->GetUnit()) s += v->factionID == u->factionID ? -0.4f : 0.75f;
        if (s <= 0.0f) continue;
        action->score = s + bonus;
        best = std::max(best, action->score);
        candidates.push_back(std::move(action));
    }
    return PickBest(std::move(candidates), best);
}

std::optional<float> KVAbility::RateTarget(Tile* t, Tile* x, float stayBonus) const {
    const Unit* u = srcUnit.Get();
    if (!u || !t || !x) return std::nullopt;
    std::int32_t n = 0, h = 0;
    const auto hostile = [u](const Unit* v) { return v->factionID != u->factionID; };
    // The raw score of aiming at x from t, or none when the target does not qualify.
    const auto rawScore = [&] {
        std::optional<float> r;
        Unit* v = x->GetUnit();
        const auto edgeOfRange = [&] {
            return 2.0f - 0.15f * static_cast<float>(range - GridManager::GetDistance(t, x, false));
        };
        switch (type) {
            case _AbilityType::HackDefend:
                if (v && !v->IsDefendHacked()) r = edgeOfRange();
                break;
            case _AbilityType::HackWeapon:
                if (v && !v->IsAttackHacked()) r = edgeOfRange();
                break;
            case _AbilityType::HackProtocol:
                if (v && !v->IsHacked()) r = edgeOfRange();
                break;
            case _AbilityType::AidProtocol:
                if (v && !v->IsAided()) r = edgeOfRange();
                break;
            case _AbilityType::RechargeShield:
                if (v && v->SHFull > 0.0f && v->GetSHRatio() <= 0.4f) r = 2.5f - v->GetSHRatio();
                break;
            case _AbilityType::DroneRepair:
                if (v && v->aiCanBeRepair && v->HPFull - v->HP >= 3.0f) r = 2.0f - v->GetHPRatio();
                break;
            case _AbilityType::SignalLink:
                if (v && v->aiCanBeBuffed && !v->IsSignalLinked()) {
                    float s = (v->GetHPRatio() + 2.0f * v->GetSHRatio()) / 3.0f + 0.5f;
                    if (s > 0.0f) s += 0.25f * t->distAB;
                    r = s;
                }
                break;
            case _AbilityType::CryogenBomb: {
                float s = 0.0f;
                for (const Unit* w : UnitsAround(x, true))
                    if (w->SH <= 0.0f) s += hostile(w) ? 1.5f : -1.0f;
                r = s;
                break;
            }
            case _AbilityType::IonBomb: {
                float s = 0.0f;
                for (const Unit* w : UnitsAround(x, true)) {
                    s += hostile(w) ? 1.0f : -0.75f;
                    n += hostile(w) ? 1 : -1;
                }
                r = s;
                break;
            }
            case _AbilityType::ClusterBomb: {
                float s = v && hostile(v) ? 1.1f : 0.0f;
                for (const Unit* w : UnitsAround(x, false)) {
                    s += hostile(w) ? 0.75f : -0.4f;
                    if (hostile(w)) ++h;
                }
                r = s;
                break;
            }
            default:
                break;
        }
        return r;
    };

    const std::optional<float> r = rawScore();
    if (!r) return std::nullopt;
    float score = *r > 0.0f ? *r + stayBonus : *r;
    if (type == _AbilityType::IonBomb && n >= 2) score += 0.75f * static_cast<float>(n);
    if (type == _AbilityType::ClusterBomb && score > 0.0f && h < 2) score = 0.0f;
    return score;
}

KVAbility::ActionPtr KVAbility::AnalyseAI_Target(const std::vector<Tile*>& walkable,
                                                 bool posSensitive) const {
    Unit* u = srcUnit.Get();
    if (!u) return nullptr;
    std::vector<Tile*> tiles;
    if (disableAfterMoving)
        tiles.push_back(u->tile.Get());
    else
        tiles = walkable;
    std::erase(tiles, nullptr);
    SetupAbilityTgtInRangeforTile(u, tiles, *this);
    std::erase_if(tiles, [](const Tile* t) { return t->GetAbilityTgtInRange().empty(); });

    if (posSensitive && !tiles.empty()) {
        // Tiles farther from the player's units score higher, relative to the spread.
        const glm::vec3 centre =
            FactionManager::GetAveragePosOfUnits(FactionManager::GetAllPlayerUnits());
        float lo = 0.0f, hi = 0.0f;
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            tiles[i]->distAB = glm::distance(tiles[i]->GetPos(), centre);
            lo = i == 0 ? tiles[i]->distAB : std::min(lo, tiles[i]->distAB);
            hi = i == 0 ? tiles[i]->distAB : std::max(hi, tiles[i]->distAB);
        }
        // All at one distance (a single tile, say): there is no spread to measure by.
        for (Tile* t : tiles) {
            if (hi - lo > 0.0f)
                t->CalculateAbDistScore(hi - lo);
            else
                t->ClearDistAB();
        }
    } else {
        for (Tile* t : tiles) t->ClearDistAB();
    }

    std::vector<ActionPtr> candidates;
    float best = 0.0f;
    for (Tile* t : tiles) {
        auto action = std::make_shared<AIManager::Action>(t, index);
        const float bonus = StayBonus(t, *u, 0.25f);
        float f = 0.0f;
        bool rated = false;
        for (Tile* x : t->GetAbilityTgtInRange()) {
            const std::optional<float> rating = RateTarget(t, x, bonus);
            if (!rating) continue;
            rated = true;
            const float score = *rating;
            // A repair of itself is aimed where the caster will stand.
            Tile* aim = type == _AbilityType::DroneRepair && x->GetUnit() == u ? t : x;
            action->tgtTileList.emplace_back(aim);
            action->tgtTileList.back().score = score;
            f = std::max(f, score);
        }
        if (!rated || f <= 0.0f) continue;
        action->score = f;
        std::erase_if(action->tgtTileList,
                      [f](const AIManager::TargetTile& tt) { return tt.score < f; });
        best = std::max(best, f);
        if (!action->tgtTileList.empty()) candidates.push_back(std::move(action));
    }
    if (best <= 0.0f) return nullptr;
    return PickBest(std::move(candidates), best);
}

}  // namespace Korvane

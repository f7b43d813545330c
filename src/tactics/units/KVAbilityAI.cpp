// The computer player's scorers that the ability families share: each answers one candidate
// action (where to stand, the tiles it may aim at, how much it wants it) or none. The rating of
// one target and the scorer each type uses stand with the type in its family's source.
#include "tactics/units/KVAbility.h"

#include "tactics/battle/FactionManager.h"
#include "tactics/grid/GridManager.h"
#include "tactics/grid/Tile.h"
#include "tactics/units/AbilityKind.h"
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

}  // namespace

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
    if (!srcUnit || !t || !x) return std::nullopt;
    const AbilityKind* kind = AbilityKind::Find(type);
    if (!kind || !kind->rate) return std::nullopt;
    return kind->rate(*this, t, x, stayBonus);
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

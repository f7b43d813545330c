// AIManager: where a unit attacks from and whom, and whether the enemy gives up.
#include "tactics/ai/AIManager.h"

#include "encounters/ENC_BattleSurrender.h"
#include "encounters/EncManager.h"
#include "presentation/ScreenState.h"
#include "tactics/battle/FactionManager.h"
#include "tactics/battle/GameControl.h"
#include "tactics/grid/GridManager.h"
#include "tactics/grid/Tile.h"
#include "tactics/units/AttackInstance.h"
#include "tactics/units/Unit.h"

#include "platform/Log.h"
#include "platform/Random.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace Korvane {

namespace {

constexpr float kStayBonus = 0.15f;
constexpr float kMissingKill = 0.65f;  // the kill term when one hit will not destroy
constexpr float kRangeStep = -0.15f;   // for every step closer than the attack range
constexpr float kFirstAttack = 0.65f;  // while the side has not attacked this turn
constexpr float kIdleRoutine = 0.12f;  // for every unit routine since the last attack
constexpr float kSurrenderCap = 0.85f;

}  // namespace

// ---- Attack search ----------------------------------------------------------------------------

float AIManager::GetHitScore(Unit* unit, Unit* target) {
    // The larger value is the divisor, so swapping the two values only flips the sign: 8 against 6
    // gives 1 - 6/8 = 0.25, and 6 against 8 gives -0.25. Equal values, two zeros included, return
    // before any division.
    const AttackInstance::Ptr att = AttackInstance::Normal(unit, target, false);
    if (!att) return 0.0f;
    const float a = att->attRollHitMax;
    const float d = att->defRollHitMax;
    if (a == d) return 0.0f;
    // Empty or negative hit values would divide by nothing; the term stays within -1 to 1.
    const float term =
        a >= d ? (a > 0.0f ? 1.0f - d / a : 1.0f) : (d > 0.0f ? -(1.0f - a / d) : -1.0f);
    return std::clamp(term, -1.0f, 1.0f);
}

float AIManager::GetGroupAttackScore() const {
    // Before the side's first turn there is no count to share out: the first part is then 0.
    const std::int32_t firstAttack =
        unitCountThisRound > 0
            ? std::max(0, (unitCountThisRound - attackMadeThisRound) / unitCountThisRound)
            : 0;
    // The first part is an integer division, so it is a switch and not a share: with 5 units and
    // no attack yet it is 5/5 = 1, and after one attack 4/5 = 0. With no attack made and attackCD
    // at 3 the result is 0.65 + 0.36 = 1.01.
    return static_cast<float>(firstAttack) * kFirstAttack +
           static_cast<float>(attackCD) * kIdleRoutine;
}

AIManager::ActionPtr AIManager::GetAttackAction(Unit* unit,
                                                const std::vector<Tile*>& walkableTileList,
                                                _AIMode /*activeMode*/, Unit* forcedTgt) {
    if (!unit || unit->GetAttackRange() < 1) return nullptr;

    std::vector<Unit*> targets;
    // The forced target is the only one considered when move range plus attack range covers the
    // distance to it. Otherwise it gets no preference and the whole player side is considered.
    if (forcedTgt && unit->tile && forcedTgt->tile &&
        GridManager::GetDistance(unit->tile.Get(), forcedTgt->tile.Get(), false) <=
            unit->GetMoveRange() + unit->GetAttackRange())
        targets.push_back(forcedTgt);
    else
        targets = FactionManager::GetAllPlayerUnits();
    if (targets.empty()) return nullptr;

    std::unordered_map<const Unit*, float> hitScore;
    for (Unit* t : targets) hitScore[t] = GetHitScore(unit, t);

    // This has to run before the filter below, which reads the in-range list of each walkable
    // tile.
    GridManager::SetupHostileInRangeforTile(unit, walkableTileList, nullptr);
    std::vector<Tile*> candidateTiles;
    for (Tile* t : walkableTileList)
        if (t && !t->GetHostileInRange().empty()) candidateTiles.push_back(t);
    if (candidateTiles.empty()) return nullptr;

    const float group = GetGroupAttackScore();
    const std::int32_t range = unit->GetAttackRange();
    std::vector<ActionPtr> actions;
    float overallBest = 0.0f;
    for (Tile* from : candidateTiles) {
        auto action = std::make_shared<Action>(from);
        // Starting at zero sets a floor: when every target of a tile scores below zero, best stays
        // 0, the erase below empties the list and the tile offers no action.
        float best = 0.0f;
        // Drawn anew for each candidate tile, but it only counts on the unit's own tile, so
        // staying put earns its bonus about half of the time.
        const bool stayDrawn = engine::Random::Range(0.0f, 1.0f) < 0.5f;
        const float stay = stayDrawn && from == unit->tile.Get() ? kStayBonus : 0.0f;
        for (Tile* tt : from->GetHostileInRange()) {
            Unit* target = tt ? tt->GetUnit() : nullptr;
            if (!target) {
                engine::Log::Info("strange, this is not suppose to be null  " +
                                  (tt ? std::to_string(tt->index) : std::string("none")));
                continue;
            }
            // A weapon that cannot touch shields has nothing to gain while one is up.
            if (unit->GetDamageSHMax() <= 0.0f && target->SH > 0.0f) continue;
            const auto known = hitScore.find(target);
            const float hit = known != hitScore.end() ? known->second : GetHitScore(unit, target);
            // While a shield is up, the kill term asks whether the maximum shield damage can strip
            // it. Hit points only count once the shield is gone.
            const bool kills = target->SH > 0.0f ? unit->GetDamageSHMax() >= target->SH
                                                 : unit->GetDamageMax() >= target->HP;
            // Distance lowers the score for each step inside the maximum range, so units prefer to
            // fire from far off. With hit 0.25, group 0.65, a kill, no stay bonus, range 5 and
            // distance 3, the score is 0.25 + 0.65 + 1 - 0.3 = 1.6.
            const float score =
                stay + hit + group + (kills ? 1.0f : kMissingKill) +
                static_cast<float>(range - GridManager::GetDistance(from, tt, false)) * kRangeStep;
            action->tgtTileList.emplace_back(tt);
            action->tgtTileList.back().score = score;
            best = std::max(best, score);
        }
        action->score = best;
        // best is a copy of one of these scores or the zero floor, so the exact comparison keeps
        // the top target and those tied with it.
        std::erase_if(action->tgtTileList, [best](const TargetTile& t) { return t.score < best; });
        if (!action->tgtTileList.empty()) actions.push_back(action);
        overallBest = std::max(overallBest, action->score);
    }

    // Half of the time only the tiles that share the top score stay in the draw. Otherwise each
    // remaining tile is equally likely, however low its score, which keeps the side from being
    // predictable.
    if (engine::Random::Range(0.0f, 1.0f) < 0.5f)
        std::erase_if(actions,
                      [overallBest](const ActionPtr& a) { return a->score < overallBest; });
    if (actions.empty()) return nullptr;
    return actions[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<std::int32_t>(actions.size())))];
}

// ---- Surrender ------------------------------------------------------------------------------

void AIManager::InitSurrender() {
    const float odds = GameControl::baseSurrenderOdds;
    engine::Log::Info("GameControl.baseSurrenderOdds   " + std::to_string(odds));
    // Odds of -50 or lower rule surrender out for the whole battle; above that, about 35 battles
    // in 100 allow it.
    canSurrender = odds > -50.0f && engine::Random::Range(0.0f, 1.0f) < 0.35f;
    baseSurrenderModifier = odds + engine::Random::Range(-0.4f, 0.0f);
    // Odds of exactly -1 get a second draw on top, so the modifier then lies between -1.4 and 0
    // instead of between -1.4 and -1.
    if (odds == -1.0f) baseSurrenderModifier += engine::Random::Range(0.0f, 1.0f);
    unitDestroyedLastCheck = 0;
    totalAIUnitDestroyed = 0.0f;
    hasSurrender = false;
}

void AIManager::AddUnitDestroyedLastRound(float score) {
    AIManager* self = instance.Get();
    if (!self) return;
    // The count covers losses since the last check and is cleared by CheckSurrenderRoutine, while
    // the score total keeps growing through the battle.
    self->unitDestroyedLastCheck += 1;
    self->totalAIUnitDestroyed += score;
}

void AIManager::SetStartingUnitCount(std::int32_t p, std::int32_t /*h*/) {
    if (AIManager* self = instance.Get()) self->startingPlayerUnitCount = p;
}

float AIManager::GetSurrenderChance(std::int32_t playerCount, std::int32_t hostileCount) const {
    // With 6 player units left of 8, 3 hostile ones, a modifier of -0.3, a loss total of 0.4 and 2
    // recent losses: 0.45 - 0.3 + 0.4 - 0.15 + 0.35 = 0.75. The player's own losses lower the
    // chance.
    const float chance = static_cast<float>(playerCount - hostileCount) * 0.15f +
                         baseSurrenderModifier + totalAIUnitDestroyed -
                         0.075f * static_cast<float>(startingPlayerUnitCount - playerCount) +
                         0.175f * static_cast<float>(unitDestroyedLastCheck);
    return std::clamp(chance, 0.0f, kSurrenderCap);
}

bool AIManager::CheckSurrender() {
    if (!canSurrender || hasSurrender) return false;
    const std::int32_t p = FactionManager::GetPlayerUnitCount();
    const std::int32_t h = FactionManager::GetAllHostileUnitCount(1);
    // Only an outnumbered enemy, or one that has lost its own present number, thinks of it.
    if (p <= h && totalAIUnitDestroyed < static_cast<float>(h)) return false;
    const float chance = GetSurrenderChance(p, h);
    engine::Log::Info("____________________ chance to surrender: " + std::to_string(chance));
    if (engine::Random::Range(0.0f, 1.0f) > chance) return false;
    // Set before the encounter opens, so that any later check returns at once.
    hasSurrender = true;
    EncManager::OnEncounter(ENC_BattleSurrender::_GetFirstNode("1"));
    return true;
}

engine::Routine AIManager::CheckSurrenderRoutine() {
    if (CheckSurrender()) {
        co_await engine::WaitSeconds{0.5};
        co_await engine::WaitUntil{
            [] { return !ScreenState::Is(ScreenState::Ask::EncounterShowing); }};
        co_await engine::WaitSeconds{0.5};
    }
    // Cleared only after the check, because GetSurrenderChance adds 0.175 for each of these
    // losses. It is cleared whether or not an offer was made.
    unitDestroyedLastCheck = 0;
    co_await engine::NextFrame{};
}

}  // namespace Korvane

// AIManager: the faction turn, the unit routine, wandering and closing in.
#include "tactics/ai/AIManager.h"

#include "core/MainControl.h"
#include "tactics/battle/Dravik.h"
#include "tactics/battle/Faction.h"
#include "tactics/battle/FactionManager.h"
#include "tactics/battle/GameControl.h"
#include "tactics/battle/TurnControl.h"
#include "tactics/grid/GridManager.h"
#include "tactics/grid/Tile.h"
#include "tactics/units/KVAbility.h"
#include "tactics/units/KVAbilityManager.h"
#include "tactics/units/Unit.h"

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Reset.h"

#include <algorithm>
#include <string>
#include <utility>

namespace Korvane {

engine::Ref<AIManager> AIManager::instance;
bool AIManager::inAction = false;

KORVANE_REGISTER_RESET(AIManager) {
    AIManager::instance = nullptr;
    AIManager::inAction = false;
}

AIManager::TargetTile::TargetTile(Tile* t) : tile(t) {}

AIManager::Action::Action(Tile* tile) : type(_AIActionType::Attack), moveTgtTile(tile) {}

AIManager::Action::Action(Tile* tile, std::int32_t abilityIdx)
    : type(_AIActionType::Ability), moveTgtTile(tile), abIdx(abilityIdx) {}

namespace {

// A unit that can still be played: alive, on the field and not yet gone from the battle.
bool Playable(const engine::Ref<Unit>& unit) {
    // The reference is tested first, since a unit that is gone cannot be asked for its HP.
    return unit && !unit->HasLeftBattle() && unit->HP > 0.0f;
}

// Draws one element at random. The list must not be empty, so callers test that first. The result
// is a reference into the list and is valid only as long as the list keeps it.
template <class T>
T& DrawOne(std::vector<T>& list) {
    return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

}  // namespace

void AIManager::OnCreate() {
    instance = this;
    InitSurrender();
    inAction = false;
}

void AIManager::OnDestroy() {
    // Only the manager that is still the current one lowers the flag, so a late removal cannot
    // disturb a successor that has already registered itself.
    if (instance.Get() == this) inAction = false;
}

// ---- The faction turn -----------------------------------------------------------------------

void AIManager::MoveFaction(const Faction& faction) {
    if (AIManager* self = instance.Get())
        self->_MoveFaction(faction);
    else
        engine::Log::Warning("MoveFaction: no AI manager in this battle");
}

void AIManager::_MoveFaction(const Faction& faction) {
    // Only the ID is passed on: the routine looks the faction up after its first waits, so no
    // Faction reference has to outlive this call.
    StartRoutine(FactionRoutine(faction.ID));
}

// Moves units one at a time from a random place in the shrinking input, so each entry turns up
// exactly once in the result. The input ends up empty; FactionRoutine hands in its own copy of the
// faction's list.
std::vector<engine::Ref<Unit>> AIManager::ShuffleUnitList(
    std::vector<engine::Ref<Unit>>& unitList) {
    std::vector<engine::Ref<Unit>> shuffled;
    shuffled.reserve(unitList.size());
    while (!unitList.empty()) {
        const auto pos = static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<std::int32_t>(unitList.size())));
        shuffled.push_back(std::move(unitList[pos]));
        unitList.erase(unitList.begin() + static_cast<std::ptrdiff_t>(pos));
    }
    return shuffled;
}

// Plays one faction's turn: a surrender check, then the units in random order, each finishing
// before the next starts, and EndTurn once TurnControl is clear. A surrender or the Over phase
// leaves the routine without reaching EndTurn.
engine::Routine AIManager::FactionRoutine(std::int32_t factionID) {
    inAction = true;
    GameControl::DisplayMessage("AI's Turn");
    co_await engine::WaitSeconds{0.5};

    co_await CheckSurrenderRoutine();
    if (GameControl::HasSurrendered()) co_return;

    // The units are taken now: one that joins later in the turn waits for the next one.
    std::vector<engine::Ref<Unit>> units;
    // These defaults stand when no faction has the ID; the unit list is then empty and the turn
    // goes straight to its end.
    bool useDefault = true;
    _AIMode factionMode = mode;
    if (const FactionManager* factions = FactionManager::instance.Get())
        for (const Faction& f : factions->factionList)
            if (f.ID == factionID) {
                units = f.allUnitList;
                useDefault = f.useDefaultAIMode;
                factionMode = f.aiMode;
            }
    std::vector<engine::Ref<Unit>> order = ShuffleUnitList(units);
    unitCountThisRound = static_cast<std::int32_t>(order.size());
    attackMadeThisRound = 0;

    for (const engine::Ref<Unit>& unit : order) {
        if (unitDestroyedLastCheck >= 1) co_await CheckSurrenderRoutine();
        if (GameControl::HasSurrendered()) co_return;
        // A unit that fell or left before its place in the order came takes no action.
        if (!Playable(unit) || unit->IsStunned()) continue;

        // A faction that opts out of the default uses its own mode, and a support turret is
        // aggressive under either. In other modes a triggered unit still gets the full routine,
        // while the rest merely wander.
        _AIMode activeMode = useDefault ? mode : factionMode;
        if (unit->IsAISupportTurret()) activeMode = _AIMode::Aggressive;
        GameControl::onUnitStatsE.Raise(unit.Get());
        if (activeMode == _AIMode::Aggressive || unit->trigger)
            co_await StandardUnitRoutine(unit, activeMode);
        else
            co_await UnTriggeredRandomMove(unit);
        // The unit may have been destroyed during its own action, so the reference is tested again
        // before the name is read.
        engine::Log::Info("_________________moved unit - " + (unit ? unit->unitName : "gone"));

        if (!Dravik::QuickAnimation() && !Dravik::SkipAnimation())
            co_await engine::WaitSeconds{0.25};
        if (GameControl::GetGamePhase() == _GamePhase::Over) co_return;
    }

    inAction = false;
    co_await engine::WaitUntil{[] { return TurnControl::ClearToProceed(); }};
    engine::Log::Info("end turn");
    GameControl::EndTurn(true);
}

// ---- One unit ---------------------------------------------------------------------------------

engine::Routine AIManager::StandardUnitRoutine(engine::Ref<Unit> unit, _AIMode activeMode) {
    if (!Playable(unit) || !unit->tile) co_return;
    std::vector<Tile*> reachable = GridManager::GetTilesWithinDistance(
        unit->tile.Get(), unit->GetEffectiveMoveRange(), true, false);
    // The unit's own tile joins the list so that acting without moving is among the choices.
    reachable.push_back(unit->tile.Get());

    Unit* forced = unit->GetForceEngageTarget();
    if (!forced) forced = KVAbilityManager::GetDrawFire(unit.Get());
    // The raw pointer serves only up to the first wait. After the move the target is read through
    // this reference, because it may be gone by then.
    const engine::Ref<Unit> forcedTgt = forced;

    std::vector<ActionPtr> candidates;
    if (ActionPtr attack = GetAttackAction(unit.Get(), reachable, activeMode, forced)) {
        attack->score += unit->aiAttackScoreModifier;
        candidates.push_back(std::move(attack));
    }
    // A unit made to engage leaves its abilities alone, even when its target is out of reach.
    if (!forced && unit->globalAbilityCD <= 0 && !unit->IsAbilitySuppressed()) {
        for (const auto& ability : unit->GetKVAbilityList()) {
            // An ability is considered only if it has an AI analysis and IsAvailable returns an
            // empty result, which here means that nothing prevents its use.
            if (!ability || !ability->analyseAI || !ability->IsAvailable().empty()) continue;
            ActionPtr action = ability->analyseAI(reachable);
            // An action that offers nothing to aim at cannot be carried out.
            if (!action || action->tgtTileList.empty()) continue;
            action->score += unit->aiAbilityScoreModifier;
            candidates.push_back(std::move(action));
        }
    }
    // Goes up for each unit that reaches its choice and is set to 0 by CarryOutAttack, so two
    // units in a row that do not attack raise it from 0 to 2.
    attackCD += 1;

    // The pick: a weight below 0 counts as nothing, and when no weight is left the unit
    // behaves as one with no candidate at all.
    std::int32_t pick = -1;
    if (!candidates.empty()) {
        std::vector<float> odds;
        // Scores of 3, -2 and 1 give weights of 3, 0 and 1. Unusable candidates keep their place
        // with weight 0, so the pick indexes `candidates` directly.
        for (const ActionPtr& a : candidates) odds.push_back(std::max(0.0f, a->score));
        pick = MainControl::GetOption(odds);
        engine::Log::Info("AI candidates " + std::to_string(candidates.size()) + ", picked " +
                          std::to_string(pick) + " for " + unit->unitName + ", first score " +
                          std::to_string(candidates.front()->score));
    }
    if (pick < 0) {
        // A draw of 0.6 sends a Kamikaze towards a hostile but any other type to the random move.
        // That move draws again, so with wandering enabled a Kamikaze tries to close in 75% of the
        // time, strolls 12.5% and stays 12.5%; the others split 50, 25 and 25.
        const float closeIn = unit->aiType == _AIUnitType::Kamikaze ? 0.75f : 0.5f;
        if (engine::Random::Range(0.0f, 1.0f) < closeIn)
            co_await MoveTowardsTarget(unit);
        else
            co_await UnTriggeredRandomMove(unit);
        co_return;
    }
    ActionPtr action = candidates[static_cast<std::size_t>(pick)];

    if (Tile* dest = action->moveTgtTile.Get(); dest && dest != unit->tile.Get())
        co_await MoveUnit(unit, dest);
    // The move takes time and can change the unit's state, so everything tested before it is
    // tested again before the unit acts.
    if (!Playable(unit) || unit->IsStunned()) co_return;

    if (unit->IsCrippled()) {
        // Crippled on the way: whatever was planned, only an attack from where it stands.
        Tile* here = unit->tile.Get();
        // With the current tile as the only choice, an attack found here needs no further move.
        // The earlier forced target still applies if it exists.
        ActionPtr attack =
            here ? GetAttackAction(unit.Get(), {here}, activeMode, forcedTgt.Get()) : nullptr;
        if (attack) co_await CarryOutAttack(unit, attack);
        co_return;
    }
    if (action->type == _AIActionType::Attack)
        co_await CarryOutAttack(unit, action);
    else
        co_await CastAbility(unit, action);
}

engine::Routine AIManager::CarryOutAttack(engine::Ref<Unit> unit, ActionPtr action) {
    // Both counters change before a target is looked up, so an attack whose target has vanished
    // still counts as made.
    attackMadeThisRound += 1;
    attackCD = 0;
    if (action->tgtTileList.empty()) co_return;
    const TargetTile& target = DrawOne(action->tgtTileList);
    Tile* tile = target.tile.Get();
    // The action stores tiles, not units: whoever stands on the drawn tile now is attacked, and an
    // empty tile ends the action.
    const engine::Ref<Unit> targetUnit = tile ? tile->GetUnit() : nullptr;
    if (!unit || !targetUnit) co_return;
    co_await OnUnit(unit, unit->AttackRoutine(targetUnit, false, false, false));
}

engine::Routine AIManager::CastAbility(engine::Ref<Unit> unit, ActionPtr action) {
    if (action->tgtTileList.empty()) co_return;
    const TargetTile& target = DrawOne(action->tgtTileList);
    // StandardUnitRoutine considers abilities only at 0 or below, so this blocks all of the unit's
    // abilities, not just the one cast. It is set even when the lookup below finds nothing.
    unit->globalAbilityCD = 2;
    KVAbility* ability = unit->GetKVAbility(action->abIdx);
    engine::Log::Info("AI ability " + (ability ? ability->name : std::string("missing")) + ", " +
                      std::to_string(action->tgtTileList.size()) + " targets");
    if (ability) ability->Activate(target.tile.Get());
    co_await engine::WaitUntil{[] { return TurnControl::ClearToProceed(); }};
}

// ---- Moving ---------------------------------------------------------------------------------

engine::Routine AIManager::UnTriggeredRandomMove(engine::Ref<Unit> unit) {
    if (!untriggeredUnitMove || !Playable(unit) || !unit->tile) co_return;
    // Half of the calls end here, with the unit staying where it is.
    if (engine::Random::Range(0.0f, 1.0f) >= 0.5f) co_return;
    // A short stroll: one step at most, and none for a unit that moves less than two.
    const std::int32_t steps = std::min(1, unit->GetEffectiveMoveRange() / 2);
    std::vector<Tile*> tiles =
        GridManager::GetTilesWithinDistance(unit->tile.Get(), steps, true, false);
    if (tiles.empty()) co_return;
    co_await MoveUnit(unit, DrawOne(tiles));
}

engine::Routine AIManager::MoveTowardsTarget(engine::Ref<Unit> unit) {
    if (!Playable(unit) || !unit->tile) co_return;
    const std::vector<Unit*> hostiles = FactionManager::GetAllHostileUnit(unit->factionID);
    Tile* aim = GridManager::GetNearestTilesFromList(unit->tile.Get(), hostiles);
    if (!aim) co_return;
    // The aim is a tile taken from the hostile units, so the walk goes to an empty tile near it.
    // No move range is applied here; the chosen tile goes to MoveRoutine as it is.
    std::vector<Tile*> destinations = GridManager::GetNearestEmptyTiles(aim, 0);
    if (destinations.empty()) co_return;
    co_await MoveUnit(unit, DrawOne(destinations));
}

engine::Routine AIManager::MoveUnit(engine::Ref<Unit> unit, engine::Ref<Tile> tile) {
    if (!unit || !tile) co_return;
    co_await OnUnit(unit, unit->MoveRoutine(tile));
}

// Starts the routine on the unit instead of the manager and waits for its handle, so the caller
// resumes after the unit's routine. The unit may be gone by then, which is why callers test it
// again before further use.
engine::Routine AIManager::OnUnit(engine::Ref<Unit> unit, engine::Routine routine) {
    if (!unit) co_return;
    const engine::RoutineHandle handle = unit->StartRoutine(std::move(routine));
    co_await handle;
}

}  // namespace Korvane

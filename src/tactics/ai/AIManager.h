#pragma once

#include "tactics/ai/_AIMode.h"

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Korvane {

struct Faction;
class Tile;
class Unit;

// The battle's computer player. When the faction manager hands the turn to a hostile side, one
// timed routine plays that side's units one after another in a random order: an unwoken unit
// only wanders; a woken one (any unit under Aggressive, and every support turret) weighs its
// best attack against what its abilities offer, draws one by weight, moves if it must and acts,
// or closes in on the player when it has nothing to do. Before the turn and whenever the side
// has lost units since the last look, the enemy may offer to surrender (once per battle).
// One manager lives in each battle object and registers itself as the class-wide instance.
// The turn and the moves are in AIManager.cpp; the attack scores and the surrender in
// AIManagerScore.cpp.
class AIManager : public engine::Component {
public:
    enum class _AIActionType : std::int32_t {
        Ability = 0,
        Attack = 1,
    };

    // A tile an action may be aimed at, with its score.
    struct TargetTile {
        explicit TargetTile(Tile* t);

        engine::Ref<Tile> tile;
        float score = 0.0f;
    };

    // One candidate action of a unit: where it moves first (its own tile: no move), how much
    // it wants the action, and the tiles it may aim at (one is drawn when it acts).
    struct Action {
        // An attack from tile.
        explicit Action(Tile* tile);
        // An ability action: move to tile, then cast the unit's ability of that index.
        Action(Tile* tile, std::int32_t abilityIdx);

        _AIActionType type = _AIActionType::Attack;
        engine::Ref<Tile> moveTgtTile;
        float score = 0.0f;
        std::int32_t abIdx = 0;
        std::vector<TargetTile> tgtTileList;
    };
    using ActionPtr = std::shared_ptr<Action>;

    // Kept with the actions; nothing in the game builds one.
    struct AITargetCandidate {
        engine::Ref<Tile> tile;
        std::int32_t range = 0;
        float score = 0.0f;
    };

    static engine::Ref<AIManager> instance;
    static bool inAction;  // a faction turn is being played

    // ---- The faction turn. ----
    // Starts playing the faction's turn on the battle's manager (nothing without one).
    static void MoveFaction(const Faction& faction);
    void _MoveFaction(const Faction& faction);
    static bool InAction() { return inAction; }
    _AIMode GetAIMode() const { return mode; }
    // A new list of the given units in random order; the given list is left empty.
    static std::vector<engine::Ref<Unit>> ShuffleUnitList(std::vector<engine::Ref<Unit>>& unitList);

    // ---- Attack scores. ----
    // The unit's best attack from one of the tiles (its best targets kept), or none.
    // activeMode is not read.
    ActionPtr GetAttackAction(Unit* unit, const std::vector<Tile*>& walkableTileList,
                              _AIMode activeMode, Unit* forcedTgt);
    // Pushes the side to make at least one attack a turn, and more the longer it has not.
    float GetGroupAttackScore() const;
    // How well the unit's hit value meets the target's defence: -1 to 1, 0 when even.
    static float GetHitScore(Unit* unit, Unit* target);

    // ---- Surrender. ----
    // An AI unit died or retreated, worth score towards surrender.
    static void AddUnitDestroyedLastRound(float score);
    // The player's (p) and the hostile (h) unit counts at game start.
    static void SetStartingUnitCount(std::int32_t p, std::int32_t h);
    // Rolls the surrender; on success the offer is opened and true returned.
    bool CheckSurrender();
    // The odds of surrender for the given counts (before the roll), 0 to 0.85.
    float GetSurrenderChance(std::int32_t playerCount, std::int32_t hostileCount) const;

    // ---- Timed routines, each run to its end by the one that calls it. ----
    engine::Routine FactionRoutine(std::int32_t factionID);
    engine::Routine StandardUnitRoutine(engine::Ref<Unit> unit, _AIMode activeMode);
    engine::Routine UnTriggeredRandomMove(engine::Ref<Unit> unit);
    engine::Routine MoveTowardsTarget(engine::Ref<Unit> unit);
    engine::Routine CheckSurrenderRoutine();

    // Registers the instance and draws this battle's surrender state.
    void OnCreate() override;
    void OnDestroy() override;

    // ---- Battle object data and state, in declared order. ----
    _AIMode mode = _AIMode::Trigger;  // for factions that use the default
    bool untriggeredUnitMove = true;  // unwoken units may wander
    float baseSurrenderModifier = 0.0f;
    std::int32_t unitDestroyedLastCheck = 0;  // AI losses since the last surrender check
    float totalAIUnitDestroyed = 0.0f;        // surrender scores of every AI loss
    bool canSurrender = false;
    bool hasSurrender = false;  // the offer has been made; at most once a battle
    std::int32_t startingPlayerUnitCount = 0;
    std::int32_t attackMadeThisRound = 0;
    std::int32_t unitCountThisRound = 0;
    std::int32_t attackCD = 0;  // unit routines since the last AI attack, across turns

private:
    void InitSurrender();
    // Runs a routine of the unit on the unit itself and waits for it: it ends with the unit.
    static engine::Routine OnUnit(engine::Ref<Unit> unit, engine::Routine routine);
    // Moves the unit towards the tile and waits until it has stopped.
    engine::Routine MoveUnit(engine::Ref<Unit> unit, engine::Ref<Tile> tile);
    // Draws one of the action's targets and attacks the unit on it.
    engine::Routine CarryOutAttack(engine::Ref<Unit> unit, ActionPtr action);
    engine::Routine CastAbility(engine::Ref<Unit> unit, ActionPtr action);
};

}  // namespace Korvane

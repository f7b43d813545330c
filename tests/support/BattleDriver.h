#pragma once

// Plays the player's side of a running battle the way a player does, through the battle's own
// input: a unit is selected by pressing its tile, a move or an attack takes two presses on the
// target tile, an ability is chosen as the battle screen's button does and aimed in target mode
// with two presses, and the turn is ended with the end-turn order. Each call gives at most one
// order; the caller lets the battle run between calls. Choices are drawn from the driver's own
// random stream, so the battle's draws stay the battle's.

#include "tactics/battle/FactionManager.h"
#include "tactics/battle/GameControl.h"
#include "tactics/battle/TurnControl.h"
#include "tactics/grid/FogOfWar.h"
#include "tactics/grid/Grid.h"
#include "tactics/grid/GridManager.h"
#include "tactics/grid/Tile.h"
#include "tactics/units/AbilityManager.h"
#include "tactics/units/KVAbility.h"
#include "tactics/units/Unit.h"

#include "platform/Ref.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace Korvane::testing {

class BattleDriver {
public:
    explicit BattleDriver(std::uint32_t seed) : rng_(seed) {}

    // Orders given, by kind, over the whole battle.
    struct Orders {
        int selects = 0;
        int moves = 0;
        int attacks = 0;
        int abilities = 0;
        int endTurns = 0;
    } orders;

    // A new turn of any side (the battle's new-turn event): every unit may act again.
    void NewTurn() {
        done_.clear();
        endTurnSent_ = false;
        refused_ = 0;
    }

    // One step of the player's turn; nothing unless the player may give an order now.
    void Act() {
        if (!FactionManager::IsPlayerTurn() || !TurnControl::ClearToProceed() ||
            GameControl::IsGameOver())
            return;
        if (endTurnSent_) return;
        if (AbilityManager::InTargetMode()) AbilityManager::ExitAbilityTargetMode();

        Unit* selected = GameControl::GetSelectedUnit();
        if (!selected || !Ready(selected)) {
            Unit* next = NextReady();
            if (!next) {
                ++orders.endTurns;
                endTurnSent_ = true;
                GameControl::EndTurn(false);  // the player's end of turn keeps the turn count
                return;
            }
            ++orders.selects;
            GridManager::OnTile(next->tile.Get());
            if (GameControl::GetSelectedUnit() != next) done_.emplace_back(next);
            return;
        }
        Order(*selected);
    }

private:
    bool Ready(Unit* u) const {
        if (!u || u->leftBattle || u->hullDestroyed || u->isAIUnit || !u->tile) return false;
        if (u->IsAllActionCompleted()) return false;
        return std::none_of(done_.begin(), done_.end(),
                            [u](const engine::Ref<Unit>& d) { return d.Get() == u; });
    }

    Unit* NextReady() const {
        for (Unit* u : FactionManager::GetAllPlayerUnits())
            if (Ready(u)) return u;
        return nullptr;
    }

    // Attacks what it can reach, now and then uses an ability, otherwise closes in on the
    // nearest hostile; a unit that can do none of these, or whose order changed nothing three
    // times, is done for the turn.
    void Order(Unit& u) {
        const engine::Ref<Unit> self(&u);
        const std::int32_t actionsBefore = u.actionRemain;
        Tile* const tileBefore = u.tile.Get();

        const std::vector<Tile*> attackable = GridManager::GetAttackableTileList();
        const std::vector<Tile*> walkable = GridManager::GetWalkableTileList();
        if (!attackable.empty() && u.CanAttack()) {
            Tile* target = Pick(attackable);
            ++orders.attacks;
            Press(target);
        } else if (u.CanUseAbilities() && Chance(0.3) && UseAbility(u)) {
            ++orders.abilities;
        } else if (!walkable.empty() && u.CanMove()) {
            Tile* to = Closest(walkable, u.factionID);
            if (!to) {
                done_.emplace_back(&u);
                return;
            }
            ++orders.moves;
            Press(to);
        } else {
            done_.emplace_back(&u);
            return;
        }
        // An order that started nothing and changed nothing counts against the unit.
        if (self && TurnControl::ClearToProceed() && self->actionRemain == actionsBefore &&
            self->tile.Get() == tileBefore && ++refused_ >= 3) {
            refused_ = 0;
            done_.emplace_back(self.Get());
        }
    }

    // Two presses on a tile: the first marks it, the second gives the order.
    static void Press(Tile* tile) {
        GridManager::OnTile(tile);
        GridManager::OnTile(tile);
    }

    // The battle screen's ability button, then two presses in target mode on a tile the
    // ability accepts; false when no ability could be used.
    bool UseAbility(Unit& u) {
        std::vector<std::int32_t> usable;
        for (std::int32_t i = 0; i < static_cast<std::int32_t>(u.GetKVAbilityList().size()); ++i)
            if (const KVAbility* ab = u.GetKVAbility(i); ab && ab->IsAvailable().empty())
                usable.push_back(i);
        if (usable.empty()) return false;
        const std::int32_t idx = usable[Index(usable.size())];
        const std::int32_t actionsBefore = u.actionRemain;
        if (!u.SelectKVAbility(idx).empty()) return false;
        if (!AbilityManager::InTargetMode()) return true;  // cast at once on the unit's tile
        std::vector<Tile*> reach = AbilityManager::targetModeTileList;
        std::shuffle(reach.begin(), reach.end(), rng_);
        for (Tile* t : reach) {
            if (!AbilityManager::InTargetMode()) break;
            GridManager::targetModeTargetSelected(t);
            if (!AbilityManager::InTargetMode()) break;
            GridManager::targetModeTargetSelected(t);
        }
        if (AbilityManager::InTargetMode()) {
            AbilityManager::ExitAbilityTargetMode();
            return u.actionRemain != actionsBefore;
        }
        return true;
    }

    Tile* Closest(const std::vector<Tile*>& tiles, std::int32_t factionID) const {
        const std::vector<Unit*> hostiles = FactionManager::GetAllHostileUnit(factionID);
        Tile* best = nullptr;
        std::int32_t bestDist = std::numeric_limits<std::int32_t>::max();
        for (Tile* t : tiles)
            for (Unit* h : hostiles) {
                Tile* ht = h->tile.Get();
                if (!ht) continue;
                const std::int32_t d = GridManager::GetDistance(t, ht, false);
                if (d < bestDist) {
                    bestDist = d;
                    best = t;
                }
            }
        return best;
    }

    Tile* Pick(const std::vector<Tile*>& tiles) { return tiles[Index(tiles.size())]; }
    std::size_t Index(std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_);
    }
    bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }

    std::mt19937 rng_;
    bool endTurnSent_ = false;
    int refused_ = 0;
    std::vector<engine::Ref<Unit>> done_;
};

// Moves the hostile onto a free tile exactly `reach` steps from the unit, in its line of
// sight, and reselects the unit so that its attackable tiles follow; the tile, or none found.
inline Tile* StepIntoReach(Unit& unit, Unit& hostile, int reach) {
    const auto own = unit.GetColliderList();
    for (Tile* t : GridManager::GetTilesWithinDistance(unit.tile.Get(), reach, false, false))
        if (t->walkable && !t->GetUnit() && Grid::GetDistance(unit.tile.Get(), t) == reach &&
            FogOfWar::InLOS(unit.tile.Get(), t, 0.15f, &own)) {
            hostile.SetNewTile(t);
            hostile.UpdateVisibility();
            GameControl::ReselectUnit();
            return t;
        }
    return nullptr;
}

}  // namespace Korvane::testing

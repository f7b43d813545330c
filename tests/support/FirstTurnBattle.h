#pragma once

#include "tactics/battle/Dravik.h"
#include "tactics/battle/FactionManager.h"
#include "tactics/battle/GameControl.h"
#include "tactics/battle/TurnControl.h"

#include "support/BattleDriver.h"
#include "support/BattleReportReader.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>

namespace Korvane::testing {

// A started battle as the campaign players play it, one call a frame: the report read to its
// end once the battle is over (a lost mech salvaged when it can be); before that, the player's
// turns order by order by the automatic battle player (when turns are played, each bounded for
// a turn that cannot end), then the battle ended by a seeded draw, three wins in four. By
// default only the first player turn is played before the draw; with WholeBattles the player
// plays on until the battle ends by itself, the draw coming only past the bound of player
// turns.
class FirstTurnBattle {
public:
    struct Counts {
        int battlesEnded = 0;
        int battlesWon = 0;
        int battlesPlayedOut = 0;  // battles that ended by themselves, not by the draw
        int battleOrders = 0;      // orders the automatic battle player gave
        int battleTurns = 0;       // player turns played
        int reportPresses = 0;
    };

    // Whole battles up to this many player turns (0: the first turn only).
    void WholeBattles(int playerTurns) { turnBound_ = playerTurns; }

    // `launched`: the player launched this battle since the last call.
    void Frame(bool launched, bool playTurns, std::mt19937& rng, Counts& counts) {
        if (playTurns && (launched || (!driver_ && !ended_))) {
            driver_.emplace(static_cast<std::uint32_t>(rng()));
            driverSteps_ = 0;
            turns_ = 0;
            playerTurn_ = false;
            // A player who lets whole battles play picks the quickest animations.
            if (turnBound_ > 0) Dravik::animationSpeed = 2;
        }
        if (BattleReportReader::Read(true)) {
            ++counts.reportPresses;
            return;
        }
        if (GameControl::IsGameOver() && !ended_ && driver_ && turnBound_ > 0) {
            // The battle ended by itself.
            ended_ = true;
            ++counts.battlesEnded;
            ++counts.battlesPlayedOut;
            counts.battlesWon += GameControl::GetBattleWon();
            if (std::getenv("KORVANE_CAMPAIGN_TRACE"))
                std::printf("[battle] %s after %d player turns\n",
                            GameControl::GetBattleWon() ? "won" : "lost", turns_);
            Tally(counts);
            return;
        }
        if (ended_ || GameControl::GetGamePhase() != _GamePhase::Play) return;
        if (driver_ && turnBound_ == 0) {
            if (driver_->orders.endTurns < 1 && ++driverSteps_ < 400) {
                driver_->Act();
                return;
            }
            Tally(counts);
        } else if (driver_) {
            const bool mine = FactionManager::IsPlayerTurn();
            if (mine && !playerTurn_) {
                // A new player turn: every unit may act again.
                driver_->NewTurn();
                driverSteps_ = 0;
                ++turns_;
                ++counts.battleTurns;
            }
            playerTurn_ = mine;
            if (turns_ <= turnBound_ && driverSteps_ < 400) {
                if (!mine) return;  // the other side's turn runs
                ++driverSteps_;
                driver_->Act();
                return;
            }
            Tally(counts);
        }
        ended_ = true;
        const bool won = std::uniform_int_distribution<std::size_t>(0, 3)(rng) != 0;
        if (turnBound_ > 0 && std::getenv("KORVANE_CAMPAIGN_TRACE"))
            std::printf("[battle] drawn %s after %d player turns\n", won ? "won" : "lost", turns_);
        ++counts.battlesEnded;
        counts.battlesWon += won;
        GameControl::GameOver(won);
    }

    // Out of battle: the next battle is a new one.
    void Left() { ended_ = false; }
    // The program is gone (a reload or the next campaign).
    void Forget() {
        ended_ = false;
        driver_.reset();
    }

private:
    void Tally(Counts& counts) {
        const auto& o = driver_->orders;
        counts.battleOrders += o.selects + o.moves + o.attacks + o.abilities + o.endTurns;
        driver_.reset();
    }

    std::optional<BattleDriver> driver_;
    int driverSteps_ = 0;
    int turns_ = 0;
    int turnBound_ = 0;
    bool playerTurn_ = false;
    bool ended_ = false;
};

}  // namespace Korvane::testing

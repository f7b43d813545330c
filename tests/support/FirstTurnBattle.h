#pragma once

#include "tactics/battle/GameControl.h"

#include "support/BattleDriver.h"
#include "support/BattleReportReader.h"

#include <cstdint>
#include <optional>
#include <random>

namespace Korvane::testing {

// A started battle as the campaign players play it, one call a frame: the report read to its
// end once the battle is over (a lost mech salvaged when it can be); before that, the player's
// first turn order by order by the automatic battle player (when turns are played, bounded for
// a turn that cannot end), then the battle ended by a seeded draw, three wins in four.
class FirstTurnBattle {
public:
    struct Counts {
        int battlesEnded = 0;
        int battlesWon = 0;
        int battleOrders = 0;  // orders the automatic battle player gave
        int reportPresses = 0;
    };

    // `launched`: the player launched this battle since the last call.
    void Frame(bool launched, bool playTurns, std::mt19937& rng, Counts& counts) {
        if (playTurns && (launched || (!driver_ && !ended_))) {
            driver_.emplace(static_cast<std::uint32_t>(rng()));
            driverSteps_ = 0;
        }
        if (BattleReportReader::Read(true)) {
            ++counts.reportPresses;
            return;
        }
        if (ended_ || GameControl::GetGamePhase() != _GamePhase::Play) return;
        if (driver_) {
            if (driver_->orders.endTurns < 1 && ++driverSteps_ < 400) {
                driver_->Act();
                return;
            }
            const auto& o = driver_->orders;
            counts.battleOrders += o.selects + o.moves + o.attacks + o.abilities + o.endTurns;
            driver_.reset();
        }
        ended_ = true;
        const bool won = std::uniform_int_distribution<std::size_t>(0, 3)(rng) != 0;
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
    std::optional<BattleDriver> driver_;
    int driverSteps_ = 0;
    bool ended_ = false;
};

}  // namespace Korvane::testing

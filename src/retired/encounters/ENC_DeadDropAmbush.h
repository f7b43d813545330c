#pragma once

#include "retired/RetiredClass.h"
#include "retired/encounters/ENC_DeadDrop.h"

#include <cstdint>

namespace Korvane {

// The dead drop that is a trap: rogue assault drones spring out at the pick-up site and any
// escape fails. No battle starts here; the won and lost pages answer a battle that reports
// back with continuation 0 or 1, and either way headquarters pays 30 credits. Its count is
// never stored, so it stays 0.
class ENC_DeadDropAmbush
    : public RetiredClass<ENC_DeadDropAmbush, ENC_DeadDrop, RetiredCount::Unstored> {
public:
    explicit ENC_DeadDropAmbush(std::int32_t id) : RetiredClass(id) {}

    // Counts the launch (which stores nothing), then the ambush.
    NodePtr GetSecondNode() override;
    NodePtr BattleWon() override;
    NodePtr BattleLost() override;

    NodePtr _GetSecondNode();
    // A raid on the site; does nothing, and nothing calls it.
    void BattleRaid();
};

}  // namespace Korvane

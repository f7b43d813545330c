#pragma once

#include "encounters/Encounter.h"
#include "retired/RetiredClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// The local authority asks the company to detain or eliminate a dangerous fugitive with an
// armed escort; a target brought in alive pays better than a killed one. The target is either
// close by or a warp away. No battle starts here and the ship moves nowhere; the won and lost
// pages answer a battle that reports back with continuation 0 or 1. No registry builds it.
class ENC_RaiderHunt : public RetiredClass<ENC_RaiderHunt, Encounter> {
public:
    explicit ENC_RaiderHunt(std::int32_t id) : RetiredClass(id) {}

    NodePtr GetFirstNode(const std::string& ref_str) override;
    // The target surrenders or dies, half of the time each.
    NodePtr BattleWon() override;
    NodePtr BattleLost() override;

    NodePtr GetMessage();
    NodePtr Accept();
    NodePtr Decline();
    NodePtr AltDestination();
    // The attack page for a target reached at its own place; nothing opens it.
    NodePtr ReachDestination();
    NodePtr Attack(const std::string& text);
    // outcome 0: brought in alive (40 to 70 credits); 1: killed (30 to 50).
    NodePtr ReportBackSuccess(std::int32_t outcome);
    NodePtr ReportBackFail();
};

}  // namespace Korvane

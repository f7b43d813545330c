#pragma once

#include "encounters/Encounter.h"
#include "retired/RetiredClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// A local governor offers a deal to clear out a bandit group holding out nearby. The deal only
// marks the job as taken: no battle starts here, and the won and lost pages answer a battle
// that reports back with continuation 0 or 1. Its count is never stored, so it stays 0. No
// registry builds it.
class ENC_Detour : public RetiredClass<ENC_Detour, Encounter, RetiredCount::Unstored> {
public:
    explicit ENC_Detour(std::int32_t id) : RetiredClass(id) {}

    NodePtr GetFirstNode(const std::string& ref_str) override;
    NodePtr BattleWon() override;
    NodePtr BattleLost() override;

    // The deal taken.
    NodePtr SecondNode();
    // The attack on the fleeing bandits, for when the marked place is reached; nothing opens it.
    NodePtr DestinationBattle();
};

}  // namespace Korvane

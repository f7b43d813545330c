#pragma once

#include "encounters/Encounter.h"
#include "retired/RetiredClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// The bandit contract's base whose leader offers 100 credits to be left alone (encounter 1):
// taking the offer pays and clears the base; refusing announces a fight and starts none. A
// battle won there clears the base; one lost leaves it deserted for a later visit.
class Quest_ClearBandit_FirstContract_Proposition
    : public RetiredClass<Quest_ClearBandit_FirstContract_Proposition, Encounter,
                          RetiredCount::Unstored> {
public:
    explicit Quest_ClearBandit_FirstContract_Proposition(std::int32_t id) : RetiredClass(id) {}

    NodePtr GetFirstNode(const std::string& ref_str) override;

    NodePtr BattleWon() override;
    NodePtr BattleLost() override;

    static NodePtr GetSecondNode();
    static NodePtr Proposition();
    static NodePtr PropositionAccept();
    // The leader's answer to a refusal; nothing opens it.
    static NodePtr PropositionReject();
    static NodePtr Attack();
};

}  // namespace Korvane

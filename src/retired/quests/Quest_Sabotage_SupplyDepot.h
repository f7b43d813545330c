#pragma once

#include "encounters/Encounter.h"
#include "retired/RetiredClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// The Montague's supply depot: attack head on, hack the sentries first (engineering above 59,
// two supplies) or leave it for now. No choice starts a battle; the won and lost pages answer a
// battle that reports back to it.
class Quest_Sabotage_SupplyDepot
    : public RetiredClass<Quest_Sabotage_SupplyDepot, Encounter, RetiredCount::Unstored> {
public:
    explicit Quest_Sabotage_SupplyDepot(std::int32_t id) : RetiredClass(id) {}

    NodePtr GetFirstNode(const std::string& ref_str) override;
    NodePtr BattleWon() override;
    NodePtr BattleLost() override;

    static NodePtr TacticalApproach();
    static NodePtr Won();
    // The Capulet's answer to a failed attack; no step leads to it.
    static NodePtr Lost();
    static NodePtr Next();
};

}  // namespace Korvane

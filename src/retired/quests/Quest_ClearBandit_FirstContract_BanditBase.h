#pragma once

#include "encounters/Encounter.h"
#include "retired/RetiredClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// The bandit contract's fortified base (encounter 0): attack or demand surrender, both pages
// that announce a fight and start none. A battle won there clears the base; one lost marks the
// place with the base again.
class Quest_ClearBandit_FirstContract_BanditBase
    : public RetiredClass<Quest_ClearBandit_FirstContract_BanditBase, Encounter,
                          RetiredCount::Unstored> {
public:
    explicit Quest_ClearBandit_FirstContract_BanditBase(std::int32_t id) : RetiredClass(id) {}

    NodePtr GetFirstNode(const std::string& ref_str) override;

    NodePtr BattleWon() override;
    NodePtr BattleLost() override;

    static NodePtr Attack();
    static NodePtr DemandSurrender();
};

}  // namespace Korvane

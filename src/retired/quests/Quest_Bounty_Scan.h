#pragma once

#include "encounters/Encounter.h"
#include "retired/RetiredClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// The bounty's marked convoy: the mercenaries break cover and attack. "Fight back!" starts
// nothing; a battle that reports back won turns the quest to its second stage and marks the
// hideout somewhere in the sector.
class Quest_Bounty_Scan
    : public RetiredClass<Quest_Bounty_Scan, Encounter, RetiredCount::Unstored> {
public:
    explicit Quest_Bounty_Scan(std::int32_t id) : RetiredClass(id) {}

    NodePtr GetFirstNode(const std::string& ref_str) override;
    NodePtr BattleWon() override;
    NodePtr BattleLost() override;
};

}  // namespace Korvane

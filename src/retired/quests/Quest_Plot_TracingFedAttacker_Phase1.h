#pragma once

#include "encounters/Encounter.h"
#include "retired/RetiredClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// The first camp of the prototype recovery: the Alliance task force that took the device. Winning
// here shows where the device went and marks the hideout; waiting or a lost battle
// marks the ship's location again with this stage.
class Quest_Plot_TracingFedAttacker_Phase1
    : public RetiredClass<Quest_Plot_TracingFedAttacker_Phase1, Encounter, RetiredCount::Unstored> {
public:
    explicit Quest_Plot_TracingFedAttacker_Phase1(std::int32_t id) : RetiredClass(id) {}

    NodePtr GetFirstNode(const std::string& ref_str) override;
    NodePtr BattleWon() override;
    NodePtr BattleLost() override;
};

}  // namespace Korvane

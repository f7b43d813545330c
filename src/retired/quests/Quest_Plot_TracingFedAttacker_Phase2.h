#pragma once

#include "encounters/Encounter.h"
#include "retired/RetiredClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// The hideout of the prototype recovery, where the device is kept. Winning here recovers it,
// with a datapad besides, and marks the hand-in at the first camp's location; waiting or a lost
// battle marks the ship's location again with this stage.
class Quest_Plot_TracingFedAttacker_Phase2
    : public RetiredClass<Quest_Plot_TracingFedAttacker_Phase2, Encounter, RetiredCount::Unstored> {
public:
    explicit Quest_Plot_TracingFedAttacker_Phase2(std::int32_t id) : RetiredClass(id) {}

    NodePtr GetFirstNode(const std::string& ref_str) override;
    NodePtr BattleWon() override;
    NodePtr BattleLost() override;
};

}  // namespace Korvane

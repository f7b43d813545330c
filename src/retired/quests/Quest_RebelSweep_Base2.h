#pragma once

#include "encounters/Encounter.h"
#include "retired/RetiredClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// The return to a rebel base that beat the company back: attack again or come back later. Losing
// again, the base moves on.
class Quest_RebelSweep_Base2
    : public RetiredClass<Quest_RebelSweep_Base2, Encounter, RetiredCount::Unstored> {
public:
    explicit Quest_RebelSweep_Base2(std::int32_t id) : RetiredClass(id) {}

    NodePtr GetFirstNode(const std::string& ref_str) override;
    NodePtr BattleWon() override;
    NodePtr BattleLost() override;
};

}  // namespace Korvane

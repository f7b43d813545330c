#pragma once

#include "encounters/Encounter.h"
#include "retired/RetiredClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// A marked location of the rebel sweep where a raider warband waits. Losing here leaves the
// location to be swept again.
class Quest_RebelSweep_BattleNode
    : public RetiredClass<Quest_RebelSweep_BattleNode, Encounter, RetiredCount::Unstored> {
public:
    explicit Quest_RebelSweep_BattleNode(std::int32_t id) : RetiredClass(id) {}

    NodePtr GetFirstNode(const std::string& ref_str) override;
    NodePtr BattleWon() override;
    NodePtr BattleLost() override;
    // What the sweep finds.
    static NodePtr Result();
};

}  // namespace Korvane

#pragma once

#include "encounters/Encounter.h"
#include "retired/RetiredClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// A marked location of the rebel sweep that hides a rebel base. Winning here clears it; losing
// sends the company back to it later.
class Quest_RebelSweep_Base
    : public RetiredClass<Quest_RebelSweep_Base, Encounter, RetiredCount::Unstored> {
public:
    explicit Quest_RebelSweep_Base(std::int32_t id) : RetiredClass(id) {}

    NodePtr GetFirstNode(const std::string& ref_str) override;
    NodePtr BattleWon() override;
    NodePtr BattleLost() override;
    // What the sweep finds.
    static NodePtr Result();
};

}  // namespace Korvane

#pragma once

#include "encounters/Encounter.h"
#include "retired/RetiredClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// Mercenaries demanding the cargo after a refused bribe: no choice starts the fight they
// announce; the won and lost pages answer a battle that reports back to it.
class Quest_Repair_Attacked
    : public RetiredClass<Quest_Repair_Attacked, Encounter, RetiredCount::Unstored> {
public:
    explicit Quest_Repair_Attacked(std::int32_t id) : RetiredClass(id) {}

    NodePtr GetFirstNode(const std::string& ref_str) override;
    NodePtr BattleWon() override;
    NodePtr BattleLost() override;

    static NodePtr GetSecondNode();
    static NodePtr TryToRun();
};

}  // namespace Korvane

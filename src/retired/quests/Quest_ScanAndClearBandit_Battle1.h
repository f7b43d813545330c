#pragma once

#include "encounters/Encounter.h"
#include "retired/RetiredClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// Smugglers of a wanted fugitive group, who attack at once. The page starts no battle; the won
// and lost pages answer a battle that reports back to it.
class Quest_ScanAndClearBandit_Battle1
    : public RetiredClass<Quest_ScanAndClearBandit_Battle1, Encounter, RetiredCount::Unstored> {
public:
    explicit Quest_ScanAndClearBandit_Battle1(std::int32_t id) : RetiredClass(id) {}

    NodePtr GetFirstNode(const std::string& ref_str) override;
    NodePtr BattleWon() override;
    NodePtr BattleLost() override;
};

}  // namespace Korvane

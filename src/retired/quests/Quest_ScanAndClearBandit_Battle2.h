#pragma once

#include "encounters/Encounter.h"
#include "retired/RetiredClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// Unidentified mechs whose leader taunts the company before the battle.
class Quest_ScanAndClearBandit_Battle2
    : public RetiredClass<Quest_ScanAndClearBandit_Battle2, Encounter, RetiredCount::Unstored> {
public:
    explicit Quest_ScanAndClearBandit_Battle2(std::int32_t id) : RetiredClass(id) {}

    NodePtr GetFirstNode(const std::string& ref_str) override;
    NodePtr BattleWon() override;
    NodePtr BattleLost() override;

    static NodePtr GetSecondNode();
};

}  // namespace Korvane

#pragma once

#include "encounters/Encounter.h"
#include "retired/RetiredClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// The escort's second ambush (encounter 2), on approach: the stop and the ambush are counted
// as its page is built, and dismissing it starts the battle.
class Quest_EscortFederation_Battle2
    : public RetiredClass<Quest_EscortFederation_Battle2, Encounter, RetiredCount::Unstored> {
public:
    explicit Quest_EscortFederation_Battle2(std::int32_t id) : RetiredClass(id) {}

    NodePtr GetFirstNode(const std::string& ref_str) override;
    NodePtr BattleWon() override;
    NodePtr BattleLost() override;
};

}  // namespace Korvane

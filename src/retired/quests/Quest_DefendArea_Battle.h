#pragma once

#include "encounters/Encounter.h"
#include "retired/RetiredClass.h"

#include <cstdint>
#include <string>

namespace Korvane {

// The area defence's attack party (encounter 1): the engagement is announced and starts
// nothing. A battle won there gains 12 to 21 parts in threes; won or lost, the active quest's
// completion page follows.
class Quest_DefendArea_Battle
    : public RetiredClass<Quest_DefendArea_Battle, Encounter, RetiredCount::Unstored> {
public:
    explicit Quest_DefendArea_Battle(std::int32_t id) : RetiredClass(id) {}

    NodePtr GetFirstNode(const std::string& ref_str) override;
    NodePtr BattleWon() override;
    NodePtr BattleLost() override;
};

}  // namespace Korvane

#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <string>

namespace Korvane {

// The player investigates a pirate fleet on the star map, first visit or later: attack it while
// it has not noticed the company, or leave. A won battle defeats that fleet; a lost one starts
// its engage cooldown.
class ENC_Hostile_Investigate : public ContentClass<ENC_Hostile_Investigate, Encounter, 19> {
public:
    // "Attack" or "Leave"; the faction is the investigated fleet's, read as the page is built.
    NodePtr GetFirstNode(const std::string& ref_str) override;
    NodePtr BattleWon() override;
    NodePtr BattleLost() override;
};

}  // namespace Korvane

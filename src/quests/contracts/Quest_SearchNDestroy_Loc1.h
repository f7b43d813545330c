#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <cstdint>
#include <string>

namespace Korvane {

// The raiders' camp of the search and destroy contract: a battle that must be won; a lost one
// marks the camp again.
class Quest_SearchNDestroy_Loc1 : public ClassID<Quest_SearchNDestroy_Loc1, Encounter> {
public:
    // Built with its quest encounter id; draws the raiders' hostile faction.
    explicit Quest_SearchNDestroy_Loc1(std::int32_t id);

    NodePtr GetFirstNode(const std::string& ref_str) override;
    NodePtr BattleWon() override;
    NodePtr BattleLost() override;

    // The raiders: a hostile faction, 4 to 11.
    std::int32_t fac = -1;
};

}  // namespace Korvane

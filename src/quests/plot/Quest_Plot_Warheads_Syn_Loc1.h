#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <string>

namespace Korvane {

// The first hideout of the warheads Ridora is after: the assault team's camp. Each attack
// fights a hostile faction drawn anew.
class Quest_Plot_Warheads_Syn_Loc1 : public ClassID<Quest_Plot_Warheads_Syn_Loc1, Encounter> {
public:
    // Built with its quest encounter id.
    using ClassID::ClassID;

    NodePtr GetFirstNode(const std::string& ref_str) override;
    NodePtr BattleWon() override;
    NodePtr BattleLost() override;
};

}  // namespace Korvane

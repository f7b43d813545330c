#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <string>

namespace Korvane {

// The first hideout of the stolen warheads: a band that fits the attackers' description. Each
// attack fights a hostile faction drawn anew.
class Quest_Plot_Warheads_Loc1 : public ClassID<Quest_Plot_Warheads_Loc1, Encounter> {
public:
    // Built with its quest encounter id.
    using ClassID::ClassID;

    NodePtr GetFirstNode(const std::string& ref_str) override;
    // Won: the messages that point to the second hideout. Lost: the place marked again.
    NodePtr BattleWon() override;
    NodePtr BattleLost() override;
};

}  // namespace Korvane

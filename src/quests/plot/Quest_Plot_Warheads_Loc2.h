#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <string>

namespace Korvane {

// The second hideout of the stolen warheads, which turns out to be a covert base of the rival
// side: its forces defend it, and a datapad is found among the warheads.
class Quest_Plot_Warheads_Loc2 : public ClassID<Quest_Plot_Warheads_Loc2, Encounter> {
public:
    // Built with its quest encounter id.
    using ClassID::ClassID;

    NodePtr GetFirstNode(const std::string& ref_str) override;
    NodePtr BattleWon() override;
    static NodePtr BattleWon2();
    NodePtr BattleLost() override;
};

}  // namespace Korvane

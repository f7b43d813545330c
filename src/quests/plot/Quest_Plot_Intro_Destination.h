#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <string>

namespace Korvane {

// The mining base of the opening quest, its only location: the squad holds off one attack
// while the delivered weapons are installed.
class Quest_Plot_Intro_Destination : public ClassID<Quest_Plot_Intro_Destination, Encounter> {
public:
    // Built with its quest encounter id, its place in the quest's encounter list.
    using ClassID::ClassID;

    NodePtr GetFirstNode(const std::string& ref_str) override;
    // Either result leads to the debrief; only a won defence counts for the extra pay.
    NodePtr BattleWon() override;
    NodePtr BattleLost() override;
};

}  // namespace Korvane

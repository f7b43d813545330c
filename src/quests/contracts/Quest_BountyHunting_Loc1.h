#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <string>

namespace Korvane {

// The bounty hunting contract's outpost: the company blockades the gang, which fights its way
// out whether or not it is told to surrender.
class Quest_BountyHunting_Loc1 : public ClassID<Quest_BountyHunting_Loc1, Encounter> {
public:
    // Built with its quest encounter id, its place in the contract's encounter list.
    using ClassID::ClassID;

    NodePtr GetFirstNode(const std::string& ref_str) override;
    // Won: the gang is beaten; lost: it got away. Both go on to the debrief.
    NodePtr BattleWon() override;
    NodePtr BattleLost() override;

    // The page after the demand to surrender; its continuation starts the battle.
    NodePtr DemandSurrender();
    // The one battle at the outpost.
    static NodePtr Fight();
};

}  // namespace Korvane

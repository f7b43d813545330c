#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <string>

namespace Korvane {

// The colony of the Nexus-117 contract: the arrival, the wait for the attack and the one
// defence battle; there is no holding off once the company is there.
class Quest_DefendAllianceColony_Dest : public ClassID<Quest_DefendAllianceColony_Dest, Encounter> {
public:
    // Built with its quest encounter id.
    using ClassID::ClassID;

    NodePtr GetFirstNode(const std::string& ref_str) override;
    // Won: the colony holds. Lost: the company retreated. Both lead to the debrief.
    NodePtr BattleWon() override;
    NodePtr BattleLost() override;

    // The long wait; its continuation starts the battle.
    static NodePtr Waiting();
};

}  // namespace Korvane

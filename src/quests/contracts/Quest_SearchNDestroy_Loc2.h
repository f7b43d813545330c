#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <string>

namespace Korvane {

// The smugglers' cache of the search and destroy contract: a battle; won, it earns the bonus,
// lost, the place still counts as searched.
class Quest_SearchNDestroy_Loc2 : public ClassID<Quest_SearchNDestroy_Loc2, Encounter> {
public:
    // Built with its quest encounter id.
    using ClassID::ClassID;

    NodePtr GetFirstNode(const std::string& ref_str) override;
    NodePtr BattleWon() override;
    NodePtr BattleLost() override;
};

}  // namespace Korvane

#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <string>

namespace Korvane {

// The real Alliance base of Operation Foxhound: destroyed from range, stormed by the troops in
// a battle (a loss marks it again), or left for later.
class Quest_DestroyAllianceBase_Loc1 : public ClassID<Quest_DestroyAllianceBase_Loc1, Encounter> {
public:
    // Built with its quest encounter id.
    using ClassID::ClassID;

    NodePtr GetFirstNode(const std::string& ref_str) override;
    NodePtr BattleWon() override;
    NodePtr BattleLost() override;
};

}  // namespace Korvane

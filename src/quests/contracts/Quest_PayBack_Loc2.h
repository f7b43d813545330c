#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <string>

namespace Korvane {

// The pay back contract's second target, the gang's ore-processing plant: one attack per
// visit, or "Wait".
class Quest_PayBack_Loc2 : public ClassID<Quest_PayBack_Loc2, Encounter> {
public:
    // Built with its quest encounter id.
    using ClassID::ClassID;

    NodePtr GetFirstNode(const std::string& ref_str) override;
    NodePtr BattleWon() override;
    NodePtr BattleLost() override;
};

}  // namespace Korvane

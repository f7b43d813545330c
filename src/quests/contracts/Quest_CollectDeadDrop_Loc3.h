#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <string>

namespace Korvane {

// The trapped dead drop: the rival's ambush is fought, and a lost fight loses the package.
class Quest_CollectDeadDrop_Loc3 : public ClassID<Quest_CollectDeadDrop_Loc3, Encounter> {
public:
    // Built with its quest encounter id.
    using ClassID::ClassID;

    NodePtr GetFirstNode(const std::string& ref_str) override;
    NodePtr BattleWon() override;
    NodePtr BattleLost() override;

    // A result page (Quest_CollectDeadDrop::Resolved).
    static NodePtr Conclusion(const std::string& txt, bool success);
};

}  // namespace Korvane

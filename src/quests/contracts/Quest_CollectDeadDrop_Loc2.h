#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <string>

namespace Korvane {

// The dead drop in a restricted area, with a rival patrol coming: sneaking in and waiting for
// it to pass both end in a fight at even odds; a lost fight loses the package.
class Quest_CollectDeadDrop_Loc2 : public ClassID<Quest_CollectDeadDrop_Loc2, Encounter> {
public:
    // Built with its quest encounter id.
    using ClassID::ClassID;

    NodePtr GetFirstNode(const std::string& ref_str) override;
    NodePtr BattleWon() override;
    NodePtr BattleLost() override;

    // A result page (Quest_CollectDeadDrop::Resolved).
    static NodePtr End(const std::string& txt, bool success);
    // The page txt that leads into the fight with the patrol.
    static NodePtr Fail(const std::string& txt);
};

}  // namespace Korvane

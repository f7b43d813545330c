#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <string>

namespace Korvane {

// The hand-in of the stolen warheads at the side's base, with the datapad from the covert base;
// its last page completes the quest.
class Quest_Plot_Warheads_Loc3 : public ClassID<Quest_Plot_Warheads_Loc3, Encounter> {
public:
    // Built with its quest encounter id.
    using ClassID::ClassID;

    NodePtr GetFirstNode(const std::string& ref_str) override;
    static NodePtr NextNode1();
    // "She"/"He" as the side's officer is the Alliance's or the Federation's.
    static NodePtr NextNode2();
    static NodePtr NextNode3();
    static NodePtr NextNode4();
};

}  // namespace Korvane

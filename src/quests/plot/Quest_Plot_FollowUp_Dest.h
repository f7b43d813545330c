#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <string>

namespace Korvane {

// The mining outpost of the follow-up step: a Syndicate facility. After its battle, won or lost,
// Westman calls; his last page starts the debrief.
class Quest_Plot_FollowUp_Dest : public ClassID<Quest_Plot_FollowUp_Dest, Encounter> {
public:
    // Built with its quest encounter id.
    using ClassID::ClassID;

    NodePtr GetFirstNode(const std::string& ref_str) override;
    static NodePtr NextNode();
    NodePtr BattleWon() override;
    NodePtr BattleLost() override;

    // Westman's call.
    static NodePtr Westman();
    static NodePtr Westman2();
    static NodePtr Westman3();
    static NodePtr Westman4();
    static NodePtr Westman5();
};

}  // namespace Korvane

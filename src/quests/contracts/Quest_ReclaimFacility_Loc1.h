#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <string>

namespace Korvane {

// The research facility of the outbreak contract: the sentries are fought, directly or after
// the engineers' covert attempt; a win brings the employer's offer of a paid follow-up.
class Quest_ReclaimFacility_Loc1 : public ClassID<Quest_ReclaimFacility_Loc1, Encounter> {
public:
    // Built with its quest encounter id.
    using ClassID::ClassID;

    NodePtr GetFirstNode(const std::string& ref_str) override;
    // Won: the follow-up offer. Lost: the facility is marked again and nothing follows.
    NodePtr BattleWon() override;
    NodePtr BattleLost() override;

    // The sentries' battle, at full strength (1) or with some disabled (0.7).
    static NodePtr Fight(float difMul);
    // The engineers try to disable some sentries first; either way the battle follows.
    static NodePtr CovertAttempt();
    // Asking for more: half the time the employer raises the pay to 150.
    static NodePtr AskForRaise();
    // The follow-up taken (prefix: the raise's note, or none) or declined.
    static NodePtr Accept(const std::string& prefix);
    static NodePtr Decline();
};

}  // namespace Korvane

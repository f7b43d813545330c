#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <string>

namespace Korvane {

// A Federation supply depot of the supply raid; one encounter serves both depots. A direct
// attack, the once-per-run covert approach first, or "Wait"; a lost battle marks the depot
// again.
class Quest_Plot_RaidingFederation_Target
    : public ClassID<Quest_Plot_RaidingFederation_Target, Encounter> {
public:
    // Built with its quest encounter id.
    using ClassID::ClassID;

    NodePtr GetFirstNode(const std::string& ref_str) override;
    NodePtr BattleWon() override;
    NodePtr BattleLost() override;

    // The depot's battle: at full strength (1) or with some sentries disabled (0.7).
    static NodePtr Attack(float difMul);
    // The covert approach, used up whatever comes of it.
    static NodePtr Covert();
};

}  // namespace Korvane

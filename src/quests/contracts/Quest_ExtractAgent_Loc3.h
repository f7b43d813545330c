#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <string>

namespace Korvane {

// The hideout of the extraction contract with a rival patrol: fought for the agent, or left to
// it. Declined or lost, the agent is gone and the hideout used up.
class Quest_ExtractAgent_Loc3 : public ClassID<Quest_ExtractAgent_Loc3, Encounter> {
public:
    // Built with its quest encounter id.
    using ClassID::ClassID;

    NodePtr GetFirstNode(const std::string& ref_str) override;
    NodePtr BattleWon() override;
    NodePtr BattleLost() override;

    // The page of the declined fight.
    static NodePtr DontEngage();
    // The rival's patrol with its article: "an Alliance patrol", "a Federation patrol".
    static std::string RivalPatrol();
};

}  // namespace Korvane

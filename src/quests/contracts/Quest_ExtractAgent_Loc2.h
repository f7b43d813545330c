#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <string>

namespace Korvane {

// The hideout of the extraction contract that the rival raided first: the agent is lost.
class Quest_ExtractAgent_Loc2 : public ClassID<Quest_ExtractAgent_Loc2, Encounter> {
public:
    // Built with its quest encounter id.
    using ClassID::ClassID;

    NodePtr GetFirstNode(const std::string& ref_str) override;
};

}  // namespace Korvane

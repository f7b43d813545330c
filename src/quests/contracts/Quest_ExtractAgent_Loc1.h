#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <string>

namespace Korvane {

// The clean pick-up of the extraction contract: the agent comes aboard unnoticed.
class Quest_ExtractAgent_Loc1 : public ClassID<Quest_ExtractAgent_Loc1, Encounter> {
public:
    // Built with its quest encounter id.
    using ClassID::ClassID;

    NodePtr GetFirstNode(const std::string& ref_str) override;
};

}  // namespace Korvane

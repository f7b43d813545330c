#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <string>

namespace Korvane {

// The plain pick-up of the dead drop contract: the package is found and taken.
class Quest_CollectDeadDrop_Loc1 : public ClassID<Quest_CollectDeadDrop_Loc1, Encounter> {
public:
    // Built with its quest encounter id.
    using ClassID::ClassID;

    NodePtr GetFirstNode(const std::string& ref_str) override;
};

}  // namespace Korvane

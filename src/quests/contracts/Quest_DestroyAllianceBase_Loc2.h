#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <string>

namespace Korvane {

// The civilian plant of Operation Foxhound: destroyed from range, searched by the troops (who
// find it civilian), or left for later. No battle is fought here.
class Quest_DestroyAllianceBase_Loc2 : public ClassID<Quest_DestroyAllianceBase_Loc2, Encounter> {
public:
    // Built with its quest encounter id.
    using ClassID::ClassID;

    NodePtr GetFirstNode(const std::string& ref_str) override;
};

}  // namespace Korvane

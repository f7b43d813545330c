#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <string>

namespace Korvane {

// The relay station of the outbreak contract's follow-up, where the hack came from: no one is
// left there, and the visit ends the contract.
class Quest_ReclaimFacility_Loc2 : public ClassID<Quest_ReclaimFacility_Loc2, Encounter> {
public:
    // Built with its quest encounter id.
    using ClassID::ClassID;

    NodePtr GetFirstNode(const std::string& ref_str) override;
};

}  // namespace Korvane

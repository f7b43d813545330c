#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <cstdint>
#include <string>

namespace Korvane {

// Distress signals with nobody left to help: one closing page each. All members share one launch
// count, so the pick weighs the family as a whole.
class ENC_Flavour_Distress : public ClassCount<ENC_Flavour_Distress, Encounter> {
public:
    // The page of member idx (0 to 2); empty for any other index.
    static std::string GetText(std::int32_t idx);

protected:
    // Counts a launch and closes on the member's page.
    NodePtr FirstNode(std::int32_t idx);
};

}  // namespace Korvane

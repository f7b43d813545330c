#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <cstdint>
#include <string>

namespace Korvane {

// Points of interest with nothing to find, only a sight: one closing page each. All members share
// one launch count, so the pick weighs the family as a whole.
class ENC_Flavour_POI : public ClassCount<ENC_Flavour_POI, Encounter> {
public:
    // The page of member idx (0 to 3); empty for any other index.
    static std::string GetText(std::int32_t idx);

protected:
    // Counts a launch and closes on the member's page.
    NodePtr FirstNode(std::int32_t idx);
};

}  // namespace Korvane

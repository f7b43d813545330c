#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

namespace Korvane {

// A wanted party with a bounty on its head.
class ENC_POI_Bounty : public ContentClass<ENC_POI_Bounty, Encounter, 52> {
public:
    ENC_POI_Bounty() { eInterest = true; }
};

}  // namespace Korvane

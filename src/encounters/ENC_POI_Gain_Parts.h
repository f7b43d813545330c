#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

namespace Korvane {

// A point of interest that yields parts.
class ENC_POI_Gain_Parts : public ContentClass<ENC_POI_Gain_Parts, Encounter, 49> {
public:
    ENC_POI_Gain_Parts() { eInterest = true; }
};

}  // namespace Korvane

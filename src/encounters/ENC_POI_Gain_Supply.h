#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

namespace Korvane {

// A point of interest that yields supplies.
class ENC_POI_Gain_Supply : public ContentClass<ENC_POI_Gain_Supply, Encounter, 50> {
public:
    ENC_POI_Gain_Supply() { eInterest = true; }
};

}  // namespace Korvane

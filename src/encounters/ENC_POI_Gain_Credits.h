#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

namespace Korvane {

// A point of interest that yields credits.
class ENC_POI_Gain_Credits : public ContentClass<ENC_POI_Gain_Credits, Encounter, 48> {
public:
    ENC_POI_Gain_Credits() { eInterest = true; }
};

}  // namespace Korvane

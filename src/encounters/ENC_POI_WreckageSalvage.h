#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

namespace Korvane {

// Wreckage to salvage.
class ENC_POI_WreckageSalvage : public ContentClass<ENC_POI_WreckageSalvage, Encounter, 54> {
public:
    ENC_POI_WreckageSalvage() { eInterest = true; }
};

}  // namespace Korvane

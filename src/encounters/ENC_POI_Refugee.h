#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

namespace Korvane {

// Refugees ask for help.
class ENC_POI_Refugee : public ContentClass<ENC_POI_Refugee, Encounter, 53> {
public:
    ENC_POI_Refugee() { eInterest = true; }
};

}  // namespace Korvane

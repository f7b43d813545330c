#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

namespace Korvane {

// A point of interest that yields a module.
class ENC_POI_Gain_Module : public ContentClass<ENC_POI_Gain_Module, Encounter, 51> {
public:
    ENC_POI_Gain_Module() { eInterest = true; }
};

}  // namespace Korvane

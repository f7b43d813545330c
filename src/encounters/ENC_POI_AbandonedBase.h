#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

namespace Korvane {

// An abandoned base to explore.
class ENC_POI_AbandonedBase : public ContentClass<ENC_POI_AbandonedBase, Encounter, 56> {
public:
    ENC_POI_AbandonedBase() {
        eLocation = true;
        eInterest = true;
    }
};

}  // namespace Korvane

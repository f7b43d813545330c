#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

namespace Korvane {

// A black market.
class ENC_POI_BlackMarket : public ContentClass<ENC_POI_BlackMarket, Encounter, 57> {
public:
    ENC_POI_BlackMarket() {
        eLocation = true;
        eInterest = true;
    }
};

}  // namespace Korvane

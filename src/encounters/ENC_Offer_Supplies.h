#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

namespace Korvane {

// A trader offers supplies.
class ENC_Offer_Supplies : public ContentClass<ENC_Offer_Supplies, Encounter, 31> {
public:
    ENC_Offer_Supplies() {
        eCivilian = true;
        eLocation = true;
        eInterest = true;
    }
};

}  // namespace Korvane

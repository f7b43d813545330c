#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

namespace Korvane {

// A trader offers parts.
class ENC_Offer_Parts : public ContentClass<ENC_Offer_Parts, Encounter, 30> {
public:
    ENC_Offer_Parts() {
        eCivilian = true;
        eLocation = true;
        eInterest = true;
    }
};

}  // namespace Korvane

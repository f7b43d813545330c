#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

namespace Korvane {

// A trader offers a mech.
class ENC_Offer_Mech : public ContentClass<ENC_Offer_Mech, Encounter, 34> {
public:
    ENC_Offer_Mech() {
        eLocation = true;
        eInterest = true;
    }
};

}  // namespace Korvane

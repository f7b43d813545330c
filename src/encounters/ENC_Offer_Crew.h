#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

namespace Korvane {

// A spacer offers to join the crew.
class ENC_Offer_Crew : public ContentClass<ENC_Offer_Crew, Encounter, 36> {
public:
    ENC_Offer_Crew() {
        eLocation = true;
        eInterest = true;
    }
};

}  // namespace Korvane

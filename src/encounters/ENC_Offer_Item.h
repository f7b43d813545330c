#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

namespace Korvane {

// A trader offers an item.
class ENC_Offer_Item : public ContentClass<ENC_Offer_Item, Encounter, 32> {
public:
    ENC_Offer_Item() {
        eLocation = true;
        eInterest = true;
    }
};

}  // namespace Korvane

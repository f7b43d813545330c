#pragma once

#include "encounters/ContentClass.h"
#include "encounters/ENC_Offer.h"

#include <string>

namespace Korvane {

// An unidentified module or weapon of tier 2 or higher for 30 credits.
class ENC_Offer_Item : public ContentClass<ENC_Offer_Item, ENC_Offer, 32> {
public:
    ENC_Offer_Item() {
        eLocation = true;
        eInterest = true;
    }

    NodePtr GetFirstNode(const std::string& ref_str) override;
};

}  // namespace Korvane

#pragma once

#include "encounters/ContentClass.h"
#include "encounters/ENC_Offer.h"

#include <string>

namespace Korvane {

// A seller offers 15 supplies for 30 credits or 10 for 20.
class ENC_Offer_Supplies : public ContentClass<ENC_Offer_Supplies, ENC_Offer, 31> {
public:
    ENC_Offer_Supplies() {
        eCivilian = true;
        eLocation = true;
        eInterest = true;
    }

    NodePtr GetFirstNode(const std::string& ref_str) override;
};

}  // namespace Korvane

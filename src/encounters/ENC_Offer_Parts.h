#pragma once

#include "encounters/ContentClass.h"
#include "encounters/ENC_Offer.h"

#include <string>

namespace Korvane {

// A seller offers 40 or 20 parts for as many credits.
class ENC_Offer_Parts : public ContentClass<ENC_Offer_Parts, ENC_Offer, 30> {
public:
    ENC_Offer_Parts() {
        eCivilian = true;
        eLocation = true;
        eInterest = true;
    }

    NodePtr GetFirstNode(const std::string& ref_str) override;
};

}  // namespace Korvane

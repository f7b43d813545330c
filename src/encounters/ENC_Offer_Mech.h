#pragma once

#include "encounters/ContentClass.h"
#include "encounters/ENC_Offer.h"

#include <string>

namespace Korvane {

// A damaged mech for 50 credits; it is a wreck until restored.
class ENC_Offer_Mech : public ContentClass<ENC_Offer_Mech, ENC_Offer, 34> {
public:
    ENC_Offer_Mech() {
        eLocation = true;
        eInterest = true;
    }

    // After the first completed contract, with fewer than 13 mechs and a free unlocked slot
    // for the wreck.
    bool CheckAvailability() override;
    NodePtr GetFirstNode(const std::string& ref_str) override;
};

}  // namespace Korvane

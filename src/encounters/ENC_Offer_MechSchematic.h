#pragma once

#include "encounters/ContentClass.h"
#include "encounters/ENC_Offer.h"

#include <string>

namespace Korvane {

// A mech schematic for 30 credits.
class ENC_Offer_MechSchematic : public ContentClass<ENC_Offer_MechSchematic, ENC_Offer, 35> {
public:
    ENC_Offer_MechSchematic() {
        eLocation = true;
        eInterest = true;
    }

    // After the first completed contract, until every mech schematic is owned.
    bool CheckAvailability() override;
    NodePtr GetFirstNode(const std::string& ref_str) override;
};

}  // namespace Korvane

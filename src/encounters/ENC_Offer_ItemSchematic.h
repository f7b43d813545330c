#pragma once

#include "encounters/ContentClass.h"
#include "encounters/ENC_Offer.h"

#include <string>

namespace Korvane {

// A module or weapon schematic for 10 credits.
class ENC_Offer_ItemSchematic : public ContentClass<ENC_Offer_ItemSchematic, ENC_Offer, 33> {
public:
    ENC_Offer_ItemSchematic() {
        eLocation = true;
        eInterest = true;
    }

    // Until every module and weapon schematic is owned.
    bool CheckAvailability() override;
    NodePtr GetFirstNode(const std::string& ref_str) override;
};

}  // namespace Korvane

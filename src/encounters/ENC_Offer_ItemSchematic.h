#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

namespace Korvane {

// A trader offers an item schematic.
class ENC_Offer_ItemSchematic : public ContentClass<ENC_Offer_ItemSchematic, Encounter, 33> {
public:
    ENC_Offer_ItemSchematic() {
        eLocation = true;
        eInterest = true;
    }
};

}  // namespace Korvane

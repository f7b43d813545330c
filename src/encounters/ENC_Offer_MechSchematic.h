#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

namespace Korvane {

// A trader offers a mech schematic.
class ENC_Offer_MechSchematic : public ContentClass<ENC_Offer_MechSchematic, Encounter, 35> {
public:
    ENC_Offer_MechSchematic() {
        eLocation = true;
        eInterest = true;
    }
};

}  // namespace Korvane

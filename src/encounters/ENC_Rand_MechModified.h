#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

namespace Korvane {

// A mech is modified by its crew.
class ENC_Rand_MechModified : public ContentClass<ENC_Rand_MechModified, Encounter, 62> {
public:
    ENC_Rand_MechModified() { eRandom = true; }
};

}  // namespace Korvane

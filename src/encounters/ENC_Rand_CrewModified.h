#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

namespace Korvane {

// A crew member improves.
class ENC_Rand_CrewModified : public ContentClass<ENC_Rand_CrewModified, Encounter, 66> {
public:
    ENC_Rand_CrewModified() { eRandom = true; }
};

}  // namespace Korvane

#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

namespace Korvane {

// A crew member asks to be released.
class ENC_Rand_Crew_Release : public ContentClass<ENC_Rand_Crew_Release, Encounter, 69> {
public:
    ENC_Rand_Crew_Release() { eRandom = true; }
};

}  // namespace Korvane

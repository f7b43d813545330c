#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

namespace Korvane {

// A crew member makes a request.
class ENC_Rand_Crew_Request : public ContentClass<ENC_Rand_Crew_Request, Encounter, 68> {
public:
    ENC_Rand_Crew_Request() { eRandom = true; }
};

}  // namespace Korvane

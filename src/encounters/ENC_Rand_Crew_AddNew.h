#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

namespace Korvane {

// A new crew member asks to join.
class ENC_Rand_Crew_AddNew : public ContentClass<ENC_Rand_Crew_AddNew, Encounter, 67> {
public:
    ENC_Rand_Crew_AddNew() { eRandom = true; }

    // Never with more than 12 crew members; otherwise by the crew's need for more hands.
    bool CheckAvailability() override;
};

}  // namespace Korvane

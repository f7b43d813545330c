#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

namespace Korvane {

// Credits are lost on the way.
class ENC_Rand_LostCredits : public ContentClass<ENC_Rand_LostCredits, Encounter, 60> {
public:
    ENC_Rand_LostCredits() { eRandom = true; }
};

}  // namespace Korvane

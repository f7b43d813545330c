#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

namespace Korvane {

// Parts are lost on the way.
class ENC_Rand_LostPart : public ContentClass<ENC_Rand_LostPart, Encounter, 58> {
public:
    ENC_Rand_LostPart() { eRandom = true; }
};

}  // namespace Korvane

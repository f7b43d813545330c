#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

namespace Korvane {

// Supplies are lost on the way.
class ENC_Rand_LostSupply : public ContentClass<ENC_Rand_LostSupply, Encounter, 59> {
public:
    ENC_Rand_LostSupply() { eRandom = true; }
};

}  // namespace Korvane

#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

namespace Korvane {

// A mech is damaged on the way.
class ENC_Rand_MechDamaged : public ContentClass<ENC_Rand_MechDamaged, Encounter, 61> {
public:
    ENC_Rand_MechDamaged() { eRandom = true; }
};

}  // namespace Korvane

#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

namespace Korvane {

// Contact with the hunter squadron that pursues the company.
class ENC_Hunted : public ClassID<ENC_Hunted, Encounter, 18> {};

}  // namespace Korvane

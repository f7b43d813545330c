#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

namespace Korvane {

// The player investigates a pirate fleet on the star map.
class ENC_Hostile_Investigate : public ContentClass<ENC_Hostile_Investigate, Encounter, 19> {};

}  // namespace Korvane

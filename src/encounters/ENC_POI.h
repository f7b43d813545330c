#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

namespace Korvane {

// The fallback encounter of a point of interest that its pool leaves empty.
class ENC_POI : public ContentClass<ENC_POI, Encounter, 15> {};

}  // namespace Korvane

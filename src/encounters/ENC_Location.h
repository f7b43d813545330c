#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

namespace Korvane {

// The fallback encounter of a location that its pool leaves empty.
class ENC_Location : public ContentClass<ENC_Location, Encounter, 16> {};

}  // namespace Korvane

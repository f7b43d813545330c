#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

namespace Korvane {

// A pirate fleet engaged with a convoy or a distress site.
class ENC_Hostile_Engaged : public ContentClass<ENC_Hostile_Engaged, Encounter, 22> {};

}  // namespace Korvane

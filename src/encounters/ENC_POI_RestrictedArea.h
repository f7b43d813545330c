#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

namespace Korvane {

// A guarded restricted area.
class ENC_POI_RestrictedArea : public ContentClass<ENC_POI_RestrictedArea, Encounter, 55> {
public:
    ENC_POI_RestrictedArea() {
        eLocation = true;
        eInterest = true;
    }
};

}  // namespace Korvane

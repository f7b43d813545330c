#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <string>

namespace Korvane {

// The closing line of a point of interest that its pool leaves empty.
class ENC_POI : public ContentClass<ENC_POI, Encounter, 15> {
public:
    NodePtr GetFirstNode(const std::string& ref_str) override;
};

}  // namespace Korvane

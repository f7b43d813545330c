#pragma once

#include "encounters/ContentClass.h"
#include "encounters/ENC_Flavour_POI.h"

#include <string>

namespace Korvane {

// A point of interest with nothing to find but a sight (third of four).
class ENC_Flavour_POI3 : public ClassID<ENC_Flavour_POI3, ENC_Flavour_POI, 25> {
public:
    ENC_Flavour_POI3() { eInterest = true; }
    NodePtr GetFirstNode(const std::string& /*ref_str*/) override { return FirstNode(2); }
};

}  // namespace Korvane

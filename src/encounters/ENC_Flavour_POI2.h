#pragma once

#include "encounters/ContentClass.h"
#include "encounters/ENC_Flavour_POI.h"

#include <string>

namespace Korvane {

// A point of interest with nothing to find but a sight (second of four).
class ENC_Flavour_POI2 : public ClassID<ENC_Flavour_POI2, ENC_Flavour_POI, 24> {
public:
    ENC_Flavour_POI2() { eInterest = true; }
    NodePtr GetFirstNode(const std::string& /*ref_str*/) override { return FirstNode(1); }
};

}  // namespace Korvane

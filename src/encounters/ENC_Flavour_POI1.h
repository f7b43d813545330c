#pragma once

#include "encounters/ContentClass.h"
#include "encounters/ENC_Flavour_POI.h"

#include <string>

namespace Korvane {

// A point of interest with nothing to find but a sight (first of four).
class ENC_Flavour_POI1 : public ClassID<ENC_Flavour_POI1, ENC_Flavour_POI, 23> {
public:
    ENC_Flavour_POI1() { eInterest = true; }
    NodePtr GetFirstNode(const std::string& /*ref_str*/) override { return FirstNode(0); }
};

}  // namespace Korvane

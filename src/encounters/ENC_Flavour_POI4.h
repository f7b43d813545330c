#pragma once

#include "encounters/ContentClass.h"
#include "encounters/ENC_Flavour_POI.h"

#include <string>

namespace Korvane {

// A point of interest with nothing to find but a sight (fourth of four).
class ENC_Flavour_POI4 : public ClassID<ENC_Flavour_POI4, ENC_Flavour_POI, 26> {
public:
    ENC_Flavour_POI4() { eInterest = true; }
    NodePtr GetFirstNode(const std::string& /*ref_str*/) override { return FirstNode(3); }
};

}  // namespace Korvane

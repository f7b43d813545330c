#pragma once

#include "encounters/ContentClass.h"
#include "encounters/ENC_Flavour_Distress.h"

#include <string>

namespace Korvane {

// A distress signal with nobody left to help (second of three).
class ENC_Flavour_Distress2 : public ClassID<ENC_Flavour_Distress2, ENC_Flavour_Distress, 28> {
public:
    ENC_Flavour_Distress2() { eDistress = true; }
    NodePtr GetFirstNode(const std::string& /*ref_str*/) override { return FirstNode(1); }
};

}  // namespace Korvane

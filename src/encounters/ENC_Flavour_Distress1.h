#pragma once

#include "encounters/ContentClass.h"
#include "encounters/ENC_Flavour_Distress.h"

#include <string>

namespace Korvane {

// A distress signal with nobody left to help (first of three).
class ENC_Flavour_Distress1 : public ClassID<ENC_Flavour_Distress1, ENC_Flavour_Distress, 27> {
public:
    ENC_Flavour_Distress1() { eDistress = true; }
    NodePtr GetFirstNode(const std::string& /*ref_str*/) override { return FirstNode(0); }
};

}  // namespace Korvane

#pragma once

#include "encounters/ContentClass.h"
#include "encounters/ENC_Flavour_Distress.h"

#include <string>

namespace Korvane {

// A distress signal with nobody left to help (third of three).
class ENC_Flavour_Distress3 : public ClassID<ENC_Flavour_Distress3, ENC_Flavour_Distress, 29> {
public:
    ENC_Flavour_Distress3() { eDistress = true; }
    NodePtr GetFirstNode(const std::string& /*ref_str*/) override { return FirstNode(2); }
};

}  // namespace Korvane

#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <string>

namespace Korvane {

// An abandoned site with parts to recover.
class ENC_Distress_Gain_Parts : public ContentClass<ENC_Distress_Gain_Parts, Encounter, 39> {
public:
    ENC_Distress_Gain_Parts() { eInterest = true; }

    // The site and the amount found, granted when the player moves on.
    NodePtr GetFirstNode(const std::string& ref_str) override;
};

}  // namespace Korvane

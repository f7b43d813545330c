#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <string>

namespace Korvane {

// An abandoned site with an item to recover.
class ENC_Distress_Gain_Module : public ContentClass<ENC_Distress_Gain_Module, Encounter, 41> {
public:
    ENC_Distress_Gain_Module() { eInterest = true; }

    // The site and one module or weapon, granted at once and shown on the page.
    NodePtr GetFirstNode(const std::string& ref_str) override;
};

}  // namespace Korvane

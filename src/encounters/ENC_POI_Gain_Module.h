#pragma once

#include "encounters/ContentClass.h"
#include "encounters/ENC_POI_Gain.h"

#include <string>

namespace Korvane {

// A point of interest that yields one module or weapon (perhaps as a schematic), in stock as
// soon as its page shows.
class ENC_POI_Gain_Module : public ContentClass<ENC_POI_Gain_Module, ENC_POI_Gain, 51> {
public:
    ENC_POI_Gain_Module() { eInterest = true; }

    NodePtr GetFirstNode(const std::string& ref_str) override;
};

}  // namespace Korvane

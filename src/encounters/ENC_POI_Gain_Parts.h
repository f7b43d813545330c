#pragma once

#include "encounters/ContentClass.h"
#include "encounters/ENC_POI_Gain.h"

#include <string>

namespace Korvane {

// A point of interest that yields parts, paid when the player moves on.
class ENC_POI_Gain_Parts : public ContentClass<ENC_POI_Gain_Parts, ENC_POI_Gain, 49> {
public:
    ENC_POI_Gain_Parts() { eInterest = true; }

    NodePtr GetFirstNode(const std::string& ref_str) override;
};

}  // namespace Korvane

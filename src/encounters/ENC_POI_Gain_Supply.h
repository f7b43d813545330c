#pragma once

#include "encounters/ContentClass.h"
#include "encounters/ENC_POI_Gain.h"

#include <string>

namespace Korvane {

// A point of interest that yields supplies, paid when the player moves on.
class ENC_POI_Gain_Supply : public ContentClass<ENC_POI_Gain_Supply, ENC_POI_Gain, 50> {
public:
    ENC_POI_Gain_Supply() { eInterest = true; }

    NodePtr GetFirstNode(const std::string& ref_str) override;
};

}  // namespace Korvane

#pragma once

#include "encounters/ContentClass.h"
#include "encounters/ENC_POI_Gain.h"

#include <string>

namespace Korvane {

// A point of interest that yields credits, paid when the player moves on.
class ENC_POI_Gain_Credits : public ContentClass<ENC_POI_Gain_Credits, ENC_POI_Gain, 48> {
public:
    ENC_POI_Gain_Credits() { eInterest = true; }

    NodePtr GetFirstNode(const std::string& ref_str) override;
};

}  // namespace Korvane

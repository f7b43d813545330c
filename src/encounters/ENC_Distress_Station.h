#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <string>

namespace Korvane {

// A facility about to be destroyed by an accident: give parts, send the engineers (a failure
// costs one of them) or leave. The facility's crews pay credits or supplies.
class ENC_Distress_Station : public ContentClass<ENC_Distress_Station, Encounter, 45> {
public:
    ENC_Distress_Station() { eDistress = true; }

    NodePtr GetFirstNode(const std::string& ref_str) override;
    // The crews' thanks, rolled when the page is built and paid when the player moves on.
    NodePtr Gratitude();
};

}  // namespace Korvane

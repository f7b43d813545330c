#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <string>

namespace Korvane {

// A ship stranded by a breakdown asks for supplies: give them, send the engineers (after a
// failure supplies are still wanted) or leave. The captain pays credits or parts.
class ENC_Distress_StrandedShip : public ContentClass<ENC_Distress_StrandedShip, Encounter, 44> {
public:
    ENC_Distress_StrandedShip() { eDistress = true; }

    NodePtr GetFirstNode(const std::string& ref_str) override;
    // The captain's thanks, rolled when the page is built and paid when the player moves on.
    NodePtr Gratitude(const std::string& pronoun);
};

}  // namespace Korvane

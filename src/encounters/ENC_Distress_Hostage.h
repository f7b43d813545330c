#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <string>

namespace Korvane {

// Pirates hold a civilian ship to ransom: intervene (a fight half of the time) or leave. Rescued
// hostages pay credits, parts or supplies.
class ENC_Distress_Hostage : public ContentClass<ENC_Distress_Hostage, Encounter, 46> {
public:
    ENC_Distress_Hostage() { eDistress = true; }

    NodePtr GetFirstNode(const std::string& ref_str) override;
    NodePtr BattleWon() override;
    NodePtr BattleLost() override;
    // The hostages' thanks, rolled when the page is built and paid when the player moves on.
    NodePtr Gratitude();
};

}  // namespace Korvane

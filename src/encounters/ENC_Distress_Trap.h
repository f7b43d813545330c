#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <string>

namespace Korvane {

// A distress signal that is bait for an ambush: fight at once or try to get away. After the
// battle the hub follows; the trap has no continuation of its own.
class ENC_Distress_Trap : public ContentClass<ENC_Distress_Trap, Encounter, 42> {
public:
    ENC_Distress_Trap() { eDistress = true; }

    NodePtr GetFirstNode(const std::string& ref_str) override;
    // The ambush battle: strong, with turrets and drones beside the mechs, no surrender.
    static NodePtr Battle();
};

}  // namespace Korvane

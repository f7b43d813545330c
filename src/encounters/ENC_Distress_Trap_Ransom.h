#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <string>

namespace Korvane {

// A distress signal that lures the ship into a pirate blockade: pay the ransom (70 to 100
// credits, rolled with the first page), fight or try to get away. After the battle the hub
// follows.
class ENC_Distress_Trap_Ransom : public ContentClass<ENC_Distress_Trap_Ransom, Encounter, 43> {
public:
    ENC_Distress_Trap_Ransom() { eDistress = true; }

    NodePtr GetFirstNode(const std::string& ref_str) override;
};

}  // namespace Korvane

#pragma once

#include "encounters/ContentClass.h"
#include "encounters/ENC_Rand.h"

#include <string>

namespace Korvane {

// A mishap on board costs supplies.
class ENC_Rand_LostSupply : public ContentClass<ENC_Rand_LostSupply, ENC_Rand, 59> {
public:
    ENC_Rand_LostSupply() { eRandom = true; }

    // Only with at least 13 supplies, and then by the mishap chance.
    bool CheckAvailability() override;
    // The mishap and the supplies lost, paid when the player moves on.
    NodePtr GetFirstNode(const std::string& ref_str) override;
};

}  // namespace Korvane

#pragma once

#include "encounters/ContentClass.h"
#include "encounters/ENC_Rand.h"

#include <string>

namespace Korvane {

// A mishap on board costs parts.
class ENC_Rand_LostPart : public ContentClass<ENC_Rand_LostPart, ENC_Rand, 58> {
public:
    ENC_Rand_LostPart() { eRandom = true; }

    // Only with at least 21 parts, and then by the mishap chance.
    bool CheckAvailability() override;
    // The mishap and the parts lost, paid when the player moves on.
    NodePtr GetFirstNode(const std::string& ref_str) override;
};

}  // namespace Korvane

#pragma once

#include "encounters/ContentClass.h"
#include "encounters/ENC_Rand.h"

#include <string>

namespace Korvane {

// A mishap on board costs credits.
class ENC_Rand_LostCredits : public ContentClass<ENC_Rand_LostCredits, ENC_Rand, 60> {
public:
    ENC_Rand_LostCredits() { eRandom = true; }

    // Only with at least 61 credits, and then by the mishap chance.
    bool CheckAvailability() override;
    // The mishap and the credits lost, paid when the player moves on.
    NodePtr GetFirstNode(const std::string& ref_str) override;
};

}  // namespace Korvane

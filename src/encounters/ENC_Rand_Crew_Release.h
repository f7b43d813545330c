#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Korvane {

// Another mercenary band offers to buy out a crew member's contract.
class ENC_Rand_Crew_Release : public ContentClass<ENC_Rand_Crew_Release, Encounter, 69> {
public:
    ENC_Rand_Crew_Release() { eRandom = true; }

    // More likely the larger the crew beyond four.
    bool CheckAvailability() override;
    // The offer of 150 to 180 credits for a random member: "Yes" or "No".
    NodePtr GetFirstNode(const std::string& ref_str) override;
    // Pays the price and lets the member go at once; the farewell page.
    static NodePtr ReleaseCrew(const std::shared_ptr<KVCrew>& crew, std::int32_t price);
};

}  // namespace Korvane

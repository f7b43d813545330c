#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <string>

namespace Korvane {

// The sponsor offers an extra mech of the company's faction for 50 credits; while the company is
// small it offers the choice of a crew member or a mech instead. Offered more often the more
// mechs the roster holds, and never while the roster has no free bay.
class ENC_Rand_SponsorOffer_Mech : public ContentClass<ENC_Rand_SponsorOffer_Mech, Encounter, 63> {
public:
    ENC_Rand_SponsorOffer_Mech() { eRandom = true; }

    bool CheckAvailability() override;
    NodePtr GetFirstNode(const std::string& ref_str) override;
    // Buys the mech and shows it.
    NodePtr Accept();
};

}  // namespace Korvane

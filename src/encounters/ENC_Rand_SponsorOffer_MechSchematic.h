#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <string>

namespace Korvane {

// The sponsor offers, for 50 credits, the schematic of one of its chassis allowed at the current
// stage that the company does not own yet; never offered once it owns them all.
class ENC_Rand_SponsorOffer_MechSchematic
    : public ContentClass<ENC_Rand_SponsorOffer_MechSchematic, Encounter, 64> {
public:
    ENC_Rand_SponsorOffer_MechSchematic() { eRandom = true; }

    bool CheckAvailability() override;
    NodePtr GetFirstNode(const std::string& ref_str) override;
    // Buys the schematic and shows it.
    NodePtr Accept();
};

}  // namespace Korvane

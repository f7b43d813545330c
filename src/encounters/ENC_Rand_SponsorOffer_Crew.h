#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

#include <string>

namespace Korvane {

// The sponsor offers a new crew member for 50 credits; a small company is offered the choice of
// a crew member or a mech instead.
class ENC_Rand_SponsorOffer_Crew : public ContentClass<ENC_Rand_SponsorOffer_Crew, Encounter, 65> {
public:
    ENC_Rand_SponsorOffer_Crew() { eRandom = true; }

    // Unless the crew's need for more hands is certain.
    bool CheckAvailability() override;
    // The crew offer, or the combined offer while the company is small.
    NodePtr GetFirstNode(const std::string& ref_str) override;
    // Pays and hires the new member.
    static NodePtr Accept();
};

}  // namespace Korvane

#pragma once

#include "encounters/ContentClass.h"
#include "encounters/Encounter.h"

namespace Korvane {

// The sponsor offers a crew member.
class ENC_Rand_SponsorOffer_Crew : public ContentClass<ENC_Rand_SponsorOffer_Crew, Encounter, 65> {
public:
    ENC_Rand_SponsorOffer_Crew() { eRandom = true; }

    // Unless the crew's need for more hands is certain.
    bool CheckAvailability() override;
};

}  // namespace Korvane

#include "encounters/ENC_Rand_SponsorOffer_Crew.h"

#include "core/KVCrewManager.h"

namespace Korvane {

bool ENC_Rand_SponsorOffer_Crew::CheckAvailability() {
    return KVCrewManager::NeedMoreCrew() < 1.0f;
}

}  // namespace Korvane

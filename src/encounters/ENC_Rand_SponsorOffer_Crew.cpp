#include "encounters/ENC_Rand_SponsorOffer_Crew.h"

#include "core/KVCrewManager.h"

#include "platform/Reset.h"

namespace Korvane {

std::int32_t ENC_Rand_SponsorOffer_Crew::ID = 0;
std::int32_t ENC_Rand_SponsorOffer_Crew::count = 0;

KORVANE_REGISTER_RESET(ENC_Rand_SponsorOffer_Crew) {
    ENC_Rand_SponsorOffer_Crew::ID = 0;
    ENC_Rand_SponsorOffer_Crew::count = 0;
}

ENC_Rand_SponsorOffer_Crew::ENC_Rand_SponsorOffer_Crew(std::int32_t id) {
    ID = id;
    eRandom = true;
}

std::int32_t ENC_Rand_SponsorOffer_Crew::GetID() {
    return ID;
}

void ENC_Rand_SponsorOffer_Crew::SetCount(std::int32_t val) {
    count = val;
}

std::int32_t ENC_Rand_SponsorOffer_Crew::GetCount() {
    return count;
}

bool ENC_Rand_SponsorOffer_Crew::CheckAvailability() {
    return KVCrewManager::NeedMoreCrew() < 1.0f;
}

}  // namespace Korvane

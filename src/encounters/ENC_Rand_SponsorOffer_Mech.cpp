#include "encounters/ENC_Rand_SponsorOffer_Mech.h"

#include "platform/Reset.h"

namespace Korvane {

std::int32_t ENC_Rand_SponsorOffer_Mech::ID = 0;
std::int32_t ENC_Rand_SponsorOffer_Mech::count = 0;

KORVANE_REGISTER_RESET(ENC_Rand_SponsorOffer_Mech) {
    ENC_Rand_SponsorOffer_Mech::ID = 0;
    ENC_Rand_SponsorOffer_Mech::count = 0;
}

ENC_Rand_SponsorOffer_Mech::ENC_Rand_SponsorOffer_Mech(std::int32_t id) {
    ID = id;
    eRandom = true;
}

std::int32_t ENC_Rand_SponsorOffer_Mech::GetID() {
    return ID;
}

void ENC_Rand_SponsorOffer_Mech::SetCount(std::int32_t val) {
    count = val;
}

std::int32_t ENC_Rand_SponsorOffer_Mech::GetCount() {
    return count;
}

}  // namespace Korvane

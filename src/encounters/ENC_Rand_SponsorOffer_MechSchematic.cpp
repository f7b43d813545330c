#include "encounters/ENC_Rand_SponsorOffer_MechSchematic.h"

#include "platform/Reset.h"

namespace Korvane {

std::int32_t ENC_Rand_SponsorOffer_MechSchematic::ID = 0;
std::int32_t ENC_Rand_SponsorOffer_MechSchematic::count = 0;

KORVANE_REGISTER_RESET(ENC_Rand_SponsorOffer_MechSchematic) {
    ENC_Rand_SponsorOffer_MechSchematic::ID = 0;
    ENC_Rand_SponsorOffer_MechSchematic::count = 0;
}

ENC_Rand_SponsorOffer_MechSchematic::ENC_Rand_SponsorOffer_MechSchematic(std::int32_t id) {
    ID = id;
    eRandom = true;
}

std::int32_t ENC_Rand_SponsorOffer_MechSchematic::GetID() {
    return ID;
}

void ENC_Rand_SponsorOffer_MechSchematic::SetCount(std::int32_t val) {
    count = val;
}

std::int32_t ENC_Rand_SponsorOffer_MechSchematic::GetCount() {
    return count;
}

}  // namespace Korvane

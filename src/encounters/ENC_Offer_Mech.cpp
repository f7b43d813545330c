#include "encounters/ENC_Offer_Mech.h"

#include "platform/Reset.h"

namespace Korvane {

std::int32_t ENC_Offer_Mech::ID = 0;
std::int32_t ENC_Offer_Mech::count = 0;

KORVANE_REGISTER_RESET(ENC_Offer_Mech) {
    ENC_Offer_Mech::ID = 0;
    ENC_Offer_Mech::count = 0;
}

ENC_Offer_Mech::ENC_Offer_Mech(std::int32_t id) {
    ID = id;
    eLocation = true;
    eInterest = true;
}

std::int32_t ENC_Offer_Mech::GetID() {
    return ID;
}

void ENC_Offer_Mech::SetCount(std::int32_t val) {
    count = val;
}

std::int32_t ENC_Offer_Mech::GetCount() {
    return count;
}

}  // namespace Korvane

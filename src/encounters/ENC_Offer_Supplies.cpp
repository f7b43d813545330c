#include "encounters/ENC_Offer_Supplies.h"

#include "platform/Reset.h"

namespace Korvane {

std::int32_t ENC_Offer_Supplies::ID = 0;
std::int32_t ENC_Offer_Supplies::count = 0;

KORVANE_REGISTER_RESET(ENC_Offer_Supplies) {
    ENC_Offer_Supplies::ID = 0;
    ENC_Offer_Supplies::count = 0;
}

ENC_Offer_Supplies::ENC_Offer_Supplies(std::int32_t id) {
    ID = id;
    eCivilian = true;
    eLocation = true;
    eInterest = true;
}

std::int32_t ENC_Offer_Supplies::GetID() {
    return ID;
}

void ENC_Offer_Supplies::SetCount(std::int32_t val) {
    count = val;
}

std::int32_t ENC_Offer_Supplies::GetCount() {
    return count;
}

}  // namespace Korvane

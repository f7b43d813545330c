#include "encounters/ENC_Offer_Parts.h"

#include "platform/Reset.h"

namespace Korvane {

std::int32_t ENC_Offer_Parts::ID = 0;
std::int32_t ENC_Offer_Parts::count = 0;

KORVANE_REGISTER_RESET(ENC_Offer_Parts) {
    ENC_Offer_Parts::ID = 0;
    ENC_Offer_Parts::count = 0;
}

ENC_Offer_Parts::ENC_Offer_Parts(std::int32_t id) {
    ID = id;
    eCivilian = true;
    eLocation = true;
    eInterest = true;
}

std::int32_t ENC_Offer_Parts::GetID() {
    return ID;
}

void ENC_Offer_Parts::SetCount(std::int32_t val) {
    count = val;
}

std::int32_t ENC_Offer_Parts::GetCount() {
    return count;
}

}  // namespace Korvane

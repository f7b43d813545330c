#include "encounters/ENC_Offer_Item.h"

#include "platform/Reset.h"

namespace Korvane {

std::int32_t ENC_Offer_Item::ID = 0;
std::int32_t ENC_Offer_Item::count = 0;

KORVANE_REGISTER_RESET(ENC_Offer_Item) {
    ENC_Offer_Item::ID = 0;
    ENC_Offer_Item::count = 0;
}

ENC_Offer_Item::ENC_Offer_Item(std::int32_t id) {
    ID = id;
    eLocation = true;
    eInterest = true;
}

std::int32_t ENC_Offer_Item::GetID() {
    return ID;
}

void ENC_Offer_Item::SetCount(std::int32_t val) {
    count = val;
}

std::int32_t ENC_Offer_Item::GetCount() {
    return count;
}

}  // namespace Korvane

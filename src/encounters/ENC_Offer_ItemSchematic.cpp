#include "encounters/ENC_Offer_ItemSchematic.h"

#include "platform/Reset.h"

namespace Korvane {

std::int32_t ENC_Offer_ItemSchematic::ID = 0;
std::int32_t ENC_Offer_ItemSchematic::count = 0;

KORVANE_REGISTER_RESET(ENC_Offer_ItemSchematic) {
    ENC_Offer_ItemSchematic::ID = 0;
    ENC_Offer_ItemSchematic::count = 0;
}

ENC_Offer_ItemSchematic::ENC_Offer_ItemSchematic(std::int32_t id) {
    ID = id;
    eLocation = true;
    eInterest = true;
}

std::int32_t ENC_Offer_ItemSchematic::GetID() {
    return ID;
}

void ENC_Offer_ItemSchematic::SetCount(std::int32_t val) {
    count = val;
}

std::int32_t ENC_Offer_ItemSchematic::GetCount() {
    return count;
}

}  // namespace Korvane

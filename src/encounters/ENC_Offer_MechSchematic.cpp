#include "encounters/ENC_Offer_MechSchematic.h"

#include "platform/Reset.h"

namespace Korvane {

std::int32_t ENC_Offer_MechSchematic::ID = 0;
std::int32_t ENC_Offer_MechSchematic::count = 0;

KORVANE_REGISTER_RESET(ENC_Offer_MechSchematic) {
    ENC_Offer_MechSchematic::ID = 0;
    ENC_Offer_MechSchematic::count = 0;
}

ENC_Offer_MechSchematic::ENC_Offer_MechSchematic(std::int32_t id) {
    ID = id;
    eLocation = true;
    eInterest = true;
}

std::int32_t ENC_Offer_MechSchematic::GetID() {
    return ID;
}

void ENC_Offer_MechSchematic::SetCount(std::int32_t val) {
    count = val;
}

std::int32_t ENC_Offer_MechSchematic::GetCount() {
    return count;
}

}  // namespace Korvane

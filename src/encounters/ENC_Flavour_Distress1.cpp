/*
 * Keeps a class-wide ID and count for the first distress page: each constructor call with an id
 * overwrites the ID, and the reset sets both back to 0.
 */
#include "encounters/ENC_Flavour_Distress1.h"

#include "platform/Reset.h"

namespace Korvane {

std::int32_t ENC_Flavour_Distress1::ID = 0;
std::int32_t ENC_Flavour_Distress1::count = 0;

KORVANE_REGISTER_RESET(ENC_Flavour_Distress1) {
    ENC_Flavour_Distress1::ID = 0;
    ENC_Flavour_Distress1::count = 0;
}

ENC_Flavour_Distress1::ENC_Flavour_Distress1(std::int32_t id) {
    ID = id;
    eDistress = true;
}

std::int32_t ENC_Flavour_Distress1::GetID() {
    return ID;
}

void ENC_Flavour_Distress1::SetCount(std::int32_t val) {
    count = val;
}

std::int32_t ENC_Flavour_Distress1::GetCount() {
    return count;
}

}  // namespace Korvane

#include "encounters/ENC_Flavour_POI2.h"

#include "platform/Reset.h"

namespace Korvane {

std::int32_t ENC_Flavour_POI2::ID = 0;
std::int32_t ENC_Flavour_POI2::count = 0;

KORVANE_REGISTER_RESET(ENC_Flavour_POI2) {
    ENC_Flavour_POI2::ID = 0;
    ENC_Flavour_POI2::count = 0;
}

ENC_Flavour_POI2::ENC_Flavour_POI2(std::int32_t id) {
    ID = id;
    eInterest = true;
}

std::int32_t ENC_Flavour_POI2::GetID() {
    return ID;
}

void ENC_Flavour_POI2::SetCount(std::int32_t val) {
    count = val;
}

std::int32_t ENC_Flavour_POI2::GetCount() {
    return count;
}

}  // namespace Korvane

#include "encounters/ENC_Flavour_POI1.h"

#include "platform/Reset.h"

namespace Korvane {

std::int32_t ENC_Flavour_POI1::ID = 0;
std::int32_t ENC_Flavour_POI1::count = 0;

KORVANE_REGISTER_RESET(ENC_Flavour_POI1) {
    ENC_Flavour_POI1::ID = 0;
    ENC_Flavour_POI1::count = 0;
}

ENC_Flavour_POI1::ENC_Flavour_POI1(std::int32_t id) {
    ID = id;
    eInterest = true;
}

std::int32_t ENC_Flavour_POI1::GetID() {
    return ID;
}

void ENC_Flavour_POI1::SetCount(std::int32_t val) {
    count = val;
}

std::int32_t ENC_Flavour_POI1::GetCount() {
    return count;
}

}  // namespace Korvane

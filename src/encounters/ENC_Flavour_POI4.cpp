#include "encounters/ENC_Flavour_POI4.h"

#include "platform/Reset.h"

namespace Korvane {

std::int32_t ENC_Flavour_POI4::ID = 0;
std::int32_t ENC_Flavour_POI4::count = 0;

KORVANE_REGISTER_RESET(ENC_Flavour_POI4) {
    ENC_Flavour_POI4::ID = 0;
    ENC_Flavour_POI4::count = 0;
}

ENC_Flavour_POI4::ENC_Flavour_POI4(std::int32_t id) {
    ID = id;
    eInterest = true;
}

std::int32_t ENC_Flavour_POI4::GetID() {
    return ID;
}

void ENC_Flavour_POI4::SetCount(std::int32_t val) {
    count = val;
}

std::int32_t ENC_Flavour_POI4::GetCount() {
    return count;
}

}  // namespace Korvane

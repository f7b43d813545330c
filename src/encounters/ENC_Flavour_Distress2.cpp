#include "encounters/ENC_Flavour_Distress2.h"

#include "platform/Reset.h"

namespace Korvane {

std::int32_t ENC_Flavour_Distress2::ID = 0;
std::int32_t ENC_Flavour_Distress2::count = 0;

KORVANE_REGISTER_RESET(ENC_Flavour_Distress2) {
    ENC_Flavour_Distress2::ID = 0;
    ENC_Flavour_Distress2::count = 0;
}

ENC_Flavour_Distress2::ENC_Flavour_Distress2(std::int32_t id) {
    ID = id;
    eDistress = true;
}

std::int32_t ENC_Flavour_Distress2::GetID() {
    return ID;
}

void ENC_Flavour_Distress2::SetCount(std::int32_t val) {
    count = val;
}

std::int32_t ENC_Flavour_Distress2::GetCount() {
    return count;
}

}  // namespace Korvane

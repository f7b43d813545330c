#include "encounters/ENC_POI_Gain_Parts.h"

#include "platform/Reset.h"

namespace Korvane {

std::int32_t ENC_POI_Gain_Parts::ID = 0;
std::int32_t ENC_POI_Gain_Parts::count = 0;

KORVANE_REGISTER_RESET(ENC_POI_Gain_Parts) {
    ENC_POI_Gain_Parts::ID = 0;
    ENC_POI_Gain_Parts::count = 0;
}

ENC_POI_Gain_Parts::ENC_POI_Gain_Parts(std::int32_t id) {
    ID = id;
    eInterest = true;
}

std::int32_t ENC_POI_Gain_Parts::GetID() {
    return ID;
}

void ENC_POI_Gain_Parts::SetCount(std::int32_t val) {
    count = val;
}

std::int32_t ENC_POI_Gain_Parts::GetCount() {
    return count;
}

}  // namespace Korvane

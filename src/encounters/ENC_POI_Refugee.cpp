#include "encounters/ENC_POI_Refugee.h"

#include "platform/Reset.h"

namespace Korvane {

std::int32_t ENC_POI_Refugee::ID = 0;
std::int32_t ENC_POI_Refugee::count = 0;

KORVANE_REGISTER_RESET(ENC_POI_Refugee) {
    ENC_POI_Refugee::ID = 0;
    ENC_POI_Refugee::count = 0;
}

ENC_POI_Refugee::ENC_POI_Refugee(std::int32_t id) {
    ID = id;
    eInterest = true;
}

std::int32_t ENC_POI_Refugee::GetID() {
    return ID;
}

void ENC_POI_Refugee::SetCount(std::int32_t val) {
    count = val;
}

std::int32_t ENC_POI_Refugee::GetCount() {
    return count;
}

}  // namespace Korvane

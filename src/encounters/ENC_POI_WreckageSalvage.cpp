#include "encounters/ENC_POI_WreckageSalvage.h"

#include "platform/Reset.h"

namespace Korvane {

std::int32_t ENC_POI_WreckageSalvage::ID = 0;
std::int32_t ENC_POI_WreckageSalvage::count = 0;

KORVANE_REGISTER_RESET(ENC_POI_WreckageSalvage) {
    ENC_POI_WreckageSalvage::ID = 0;
    ENC_POI_WreckageSalvage::count = 0;
}

ENC_POI_WreckageSalvage::ENC_POI_WreckageSalvage(std::int32_t id) {
    ID = id;
    eInterest = true;
}

std::int32_t ENC_POI_WreckageSalvage::GetID() {
    return ID;
}

void ENC_POI_WreckageSalvage::SetCount(std::int32_t val) {
    count = val;
}

std::int32_t ENC_POI_WreckageSalvage::GetCount() {
    return count;
}

}  // namespace Korvane

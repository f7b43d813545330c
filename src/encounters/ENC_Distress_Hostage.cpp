#include "encounters/ENC_Distress_Hostage.h"

#include "platform/Reset.h"

namespace Korvane {

std::int32_t ENC_Distress_Hostage::ID = 0;
std::int32_t ENC_Distress_Hostage::count = 0;

KORVANE_REGISTER_RESET(ENC_Distress_Hostage) {
    ENC_Distress_Hostage::ID = 0;
    ENC_Distress_Hostage::count = 0;
}

ENC_Distress_Hostage::ENC_Distress_Hostage(std::int32_t id) {
    ID = id;
    eDistress = true;
}

std::int32_t ENC_Distress_Hostage::GetID() {
    return ID;
}

void ENC_Distress_Hostage::SetCount(std::int32_t val) {
    count = val;
}

std::int32_t ENC_Distress_Hostage::GetCount() {
    return count;
}

}  // namespace Korvane

#include "encounters/ENC_Distress_StrandedShip.h"

#include "platform/Reset.h"

namespace Korvane {

std::int32_t ENC_Distress_StrandedShip::ID = 0;
std::int32_t ENC_Distress_StrandedShip::count = 0;

KORVANE_REGISTER_RESET(ENC_Distress_StrandedShip) {
    ENC_Distress_StrandedShip::ID = 0;
    ENC_Distress_StrandedShip::count = 0;
}

ENC_Distress_StrandedShip::ENC_Distress_StrandedShip(std::int32_t id) {
    ID = id;
    eDistress = true;
}

std::int32_t ENC_Distress_StrandedShip::GetID() {
    return ID;
}

void ENC_Distress_StrandedShip::SetCount(std::int32_t val) {
    count = val;
}

std::int32_t ENC_Distress_StrandedShip::GetCount() {
    return count;
}

}  // namespace Korvane

#include "encounters/ENC_Distress_Station.h"

#include "platform/Reset.h"

namespace Korvane {

std::int32_t ENC_Distress_Station::ID = 0;
std::int32_t ENC_Distress_Station::count = 0;

KORVANE_REGISTER_RESET(ENC_Distress_Station) {
    ENC_Distress_Station::ID = 0;
    ENC_Distress_Station::count = 0;
}

ENC_Distress_Station::ENC_Distress_Station(std::int32_t id) {
    ID = id;
    eDistress = true;
}

std::int32_t ENC_Distress_Station::GetID() {
    return ID;
}

void ENC_Distress_Station::SetCount(std::int32_t val) {
    count = val;
}

std::int32_t ENC_Distress_Station::GetCount() {
    return count;
}

}  // namespace Korvane

#include "encounters/ENC_Distress_Gain_Supply.h"

#include "platform/Reset.h"

namespace Korvane {

std::int32_t ENC_Distress_Gain_Supply::ID = 0;
std::int32_t ENC_Distress_Gain_Supply::count = 0;

KORVANE_REGISTER_RESET(ENC_Distress_Gain_Supply) {
    ENC_Distress_Gain_Supply::ID = 0;
    ENC_Distress_Gain_Supply::count = 0;
}

ENC_Distress_Gain_Supply::ENC_Distress_Gain_Supply(std::int32_t id) {
    ID = id;
    eInterest = true;
}

std::int32_t ENC_Distress_Gain_Supply::GetID() {
    return ID;
}

void ENC_Distress_Gain_Supply::SetCount(std::int32_t val) {
    count = val;
}

std::int32_t ENC_Distress_Gain_Supply::GetCount() {
    return count;
}

}  // namespace Korvane

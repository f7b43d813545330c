#include "encounters/ENC_Distress_Gain_Credits.h"

#include "platform/Reset.h"

namespace Korvane {

std::int32_t ENC_Distress_Gain_Credits::ID = 0;
std::int32_t ENC_Distress_Gain_Credits::count = 0;

KORVANE_REGISTER_RESET(ENC_Distress_Gain_Credits) {
    ENC_Distress_Gain_Credits::ID = 0;
    ENC_Distress_Gain_Credits::count = 0;
}

ENC_Distress_Gain_Credits::ENC_Distress_Gain_Credits(std::int32_t id) {
    ID = id;
    eInterest = true;
}

std::int32_t ENC_Distress_Gain_Credits::GetID() {
    return ID;
}

void ENC_Distress_Gain_Credits::SetCount(std::int32_t val) {
    count = val;
}

std::int32_t ENC_Distress_Gain_Credits::GetCount() {
    return count;
}

}  // namespace Korvane

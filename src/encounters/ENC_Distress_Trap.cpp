#include "encounters/ENC_Distress_Trap.h"

#include "platform/Reset.h"

namespace Korvane {

std::int32_t ENC_Distress_Trap::ID = 0;
std::int32_t ENC_Distress_Trap::count = 0;

KORVANE_REGISTER_RESET(ENC_Distress_Trap) {
    ENC_Distress_Trap::ID = 0;
    ENC_Distress_Trap::count = 0;
}

ENC_Distress_Trap::ENC_Distress_Trap(std::int32_t id) {
    ID = id;
    eDistress = true;
}

std::int32_t ENC_Distress_Trap::GetID() {
    return ID;
}

void ENC_Distress_Trap::SetCount(std::int32_t val) {
    count = val;
}

std::int32_t ENC_Distress_Trap::GetCount() {
    return count;
}

}  // namespace Korvane

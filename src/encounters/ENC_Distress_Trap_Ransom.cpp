#include "encounters/ENC_Distress_Trap_Ransom.h"

#include "platform/Reset.h"

namespace Korvane {

std::int32_t ENC_Distress_Trap_Ransom::ID = 0;
std::int32_t ENC_Distress_Trap_Ransom::count = 0;

KORVANE_REGISTER_RESET(ENC_Distress_Trap_Ransom) {
    ENC_Distress_Trap_Ransom::ID = 0;
    ENC_Distress_Trap_Ransom::count = 0;
}

ENC_Distress_Trap_Ransom::ENC_Distress_Trap_Ransom(std::int32_t id) {
    ID = id;
    eDistress = true;
}

std::int32_t ENC_Distress_Trap_Ransom::GetID() {
    return ID;
}

void ENC_Distress_Trap_Ransom::SetCount(std::int32_t val) {
    count = val;
}

std::int32_t ENC_Distress_Trap_Ransom::GetCount() {
    return count;
}

}  // namespace Korvane

#include "encounters/ENC_Rand_MechModified.h"

#include "platform/Reset.h"

namespace Korvane {

std::int32_t ENC_Rand_MechModified::ID = 0;
std::int32_t ENC_Rand_MechModified::count = 0;

KORVANE_REGISTER_RESET(ENC_Rand_MechModified) {
    ENC_Rand_MechModified::ID = 0;
    ENC_Rand_MechModified::count = 0;
}

ENC_Rand_MechModified::ENC_Rand_MechModified(std::int32_t id) {
    ID = id;
    eRandom = true;
}

std::int32_t ENC_Rand_MechModified::GetID() {
    return ID;
}

void ENC_Rand_MechModified::SetCount(std::int32_t val) {
    count = val;
}

std::int32_t ENC_Rand_MechModified::GetCount() {
    return count;
}

}  // namespace Korvane

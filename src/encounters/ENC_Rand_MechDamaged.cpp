#include "encounters/ENC_Rand_MechDamaged.h"

#include "platform/Reset.h"

namespace Korvane {

std::int32_t ENC_Rand_MechDamaged::ID = 0;
std::int32_t ENC_Rand_MechDamaged::count = 0;

KORVANE_REGISTER_RESET(ENC_Rand_MechDamaged) {
    ENC_Rand_MechDamaged::ID = 0;
    ENC_Rand_MechDamaged::count = 0;
}

ENC_Rand_MechDamaged::ENC_Rand_MechDamaged(std::int32_t id) {
    ID = id;
    eRandom = true;
}

std::int32_t ENC_Rand_MechDamaged::GetID() {
    return ID;
}

void ENC_Rand_MechDamaged::SetCount(std::int32_t val) {
    count = val;
}

std::int32_t ENC_Rand_MechDamaged::GetCount() {
    return count;
}

}  // namespace Korvane

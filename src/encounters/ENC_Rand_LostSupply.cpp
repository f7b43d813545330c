#include "encounters/ENC_Rand_LostSupply.h"

#include "platform/Reset.h"

namespace Korvane {

std::int32_t ENC_Rand_LostSupply::ID = 0;
std::int32_t ENC_Rand_LostSupply::count = 0;

KORVANE_REGISTER_RESET(ENC_Rand_LostSupply) {
    ENC_Rand_LostSupply::ID = 0;
    ENC_Rand_LostSupply::count = 0;
}

ENC_Rand_LostSupply::ENC_Rand_LostSupply(std::int32_t id) {
    ID = id;
    eRandom = true;
}

std::int32_t ENC_Rand_LostSupply::GetID() {
    return ID;
}

void ENC_Rand_LostSupply::SetCount(std::int32_t val) {
    count = val;
}

std::int32_t ENC_Rand_LostSupply::GetCount() {
    return count;
}

}  // namespace Korvane

#include "encounters/ENC_Rand_LostCredits.h"

#include "platform/Reset.h"

namespace Korvane {

std::int32_t ENC_Rand_LostCredits::ID = 0;
std::int32_t ENC_Rand_LostCredits::count = 0;

KORVANE_REGISTER_RESET(ENC_Rand_LostCredits) {
    ENC_Rand_LostCredits::ID = 0;
    ENC_Rand_LostCredits::count = 0;
}

ENC_Rand_LostCredits::ENC_Rand_LostCredits(std::int32_t id) {
    ID = id;
    eRandom = true;
}

std::int32_t ENC_Rand_LostCredits::GetID() {
    return ID;
}

void ENC_Rand_LostCredits::SetCount(std::int32_t val) {
    count = val;
}

std::int32_t ENC_Rand_LostCredits::GetCount() {
    return count;
}

}  // namespace Korvane

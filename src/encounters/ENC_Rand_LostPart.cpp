#include "encounters/ENC_Rand_LostPart.h"

#include "platform/Reset.h"

namespace Korvane {

std::int32_t ENC_Rand_LostPart::ID = 0;
std::int32_t ENC_Rand_LostPart::count = 0;

KORVANE_REGISTER_RESET(ENC_Rand_LostPart) {
    ENC_Rand_LostPart::ID = 0;
    ENC_Rand_LostPart::count = 0;
}

ENC_Rand_LostPart::ENC_Rand_LostPart(std::int32_t id) {
    ID = id;
    eRandom = true;
}

std::int32_t ENC_Rand_LostPart::GetID() {
    return ID;
}

void ENC_Rand_LostPart::SetCount(std::int32_t val) {
    count = val;
}

std::int32_t ENC_Rand_LostPart::GetCount() {
    return count;
}

}  // namespace Korvane

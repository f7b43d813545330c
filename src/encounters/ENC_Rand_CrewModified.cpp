#include "encounters/ENC_Rand_CrewModified.h"

#include "platform/Reset.h"

namespace Korvane {

std::int32_t ENC_Rand_CrewModified::ID = 0;
std::int32_t ENC_Rand_CrewModified::count = 0;

KORVANE_REGISTER_RESET(ENC_Rand_CrewModified) {
    ENC_Rand_CrewModified::ID = 0;
    ENC_Rand_CrewModified::count = 0;
}

ENC_Rand_CrewModified::ENC_Rand_CrewModified(std::int32_t id) {
    ID = id;
    eRandom = true;
}

std::int32_t ENC_Rand_CrewModified::GetID() {
    return ID;
}

void ENC_Rand_CrewModified::SetCount(std::int32_t val) {
    count = val;
}

std::int32_t ENC_Rand_CrewModified::GetCount() {
    return count;
}

}  // namespace Korvane

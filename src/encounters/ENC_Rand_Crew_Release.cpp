#include "encounters/ENC_Rand_Crew_Release.h"

#include "platform/Reset.h"

namespace Korvane {

std::int32_t ENC_Rand_Crew_Release::ID = 0;
std::int32_t ENC_Rand_Crew_Release::count = 0;

KORVANE_REGISTER_RESET(ENC_Rand_Crew_Release) {
    ENC_Rand_Crew_Release::ID = 0;
    ENC_Rand_Crew_Release::count = 0;
}

ENC_Rand_Crew_Release::ENC_Rand_Crew_Release(std::int32_t id) {
    ID = id;
    eRandom = true;
}

std::int32_t ENC_Rand_Crew_Release::GetID() {
    return ID;
}

void ENC_Rand_Crew_Release::SetCount(std::int32_t val) {
    count = val;
}

std::int32_t ENC_Rand_Crew_Release::GetCount() {
    return count;
}

}  // namespace Korvane

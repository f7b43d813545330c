#include "encounters/ENC_Rand_Crew_Request.h"

#include "platform/Reset.h"

namespace Korvane {

std::int32_t ENC_Rand_Crew_Request::ID = 0;
std::int32_t ENC_Rand_Crew_Request::count = 0;

KORVANE_REGISTER_RESET(ENC_Rand_Crew_Request) {
    ENC_Rand_Crew_Request::ID = 0;
    ENC_Rand_Crew_Request::count = 0;
}

ENC_Rand_Crew_Request::ENC_Rand_Crew_Request(std::int32_t id) {
    ID = id;
    eRandom = true;
}

std::int32_t ENC_Rand_Crew_Request::GetID() {
    return ID;
}

void ENC_Rand_Crew_Request::SetCount(std::int32_t val) {
    count = val;
}

std::int32_t ENC_Rand_Crew_Request::GetCount() {
    return count;
}

}  // namespace Korvane

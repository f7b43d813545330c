#include "encounters/ENC_POI.h"

#include "platform/Reset.h"

namespace Korvane {

std::int32_t ENC_POI::ID = 0;
std::int32_t ENC_POI::count = 0;

KORVANE_REGISTER_RESET(ENC_POI) {
    ENC_POI::ID = 0;
    ENC_POI::count = 0;
}

ENC_POI::ENC_POI(std::int32_t id) {
    ID = id;
}

std::int32_t ENC_POI::GetID() {
    return ID;
}

void ENC_POI::SetCount(std::int32_t val) {
    count = val;
}

std::int32_t ENC_POI::GetCount() {
    return count;
}

}  // namespace Korvane

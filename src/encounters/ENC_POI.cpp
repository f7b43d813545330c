#include "encounters/ENC_POI.h"

#include "platform/Reset.h"

namespace Korvane {

// Its place in the registry, which builds the encounters in a fixed order; the registry sets
// it again when it builds.
std::int32_t ENC_POI::ID = 15;
std::int32_t ENC_POI::count = 0;

KORVANE_REGISTER_RESET(ENC_POI) {
    ENC_POI::ID = 15;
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
